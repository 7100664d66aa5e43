// UpdateUpgradeButtonVisualsAlways: visits every upgrade button of the scene four times a
// second. It changes nothing on them; it is the hook where a game adds a periodic refresh.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"
#include "upgrades/UI/UpgradeButton.h"

namespace Talvo::Hestor::UpgradeSystem::UI {

class UpdateUpgradeButtonVisualsAlways : public Platform::Component {
  PLATFORM_TYPE_NAME(UpdateUpgradeButtonVisualsAlways)

 public:
  // How many visits have been made (each visit walks every collected button).
  int visits() const { return visits_; }
  size_t buttonCount() const { return _upgradeButtons.size(); }

  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Platform::Routine Refresh();

  std::vector<Platform::Ref<UpgradeButton>> _upgradeButtons;
  bool _started = false;
  int visits_ = 0;
};

}  // namespace Talvo::Hestor::UpgradeSystem::UI
