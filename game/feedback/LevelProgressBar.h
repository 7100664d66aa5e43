// LevelProgressBar: the gameplay screen's bar from the start line to the end wall; its fill
// follows the vehicle's way there (0 at the start, 1 at the wall's first row).
#pragma once

#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

namespace Talvo::Game {

class LevelProgressBar final : public Platform::Component {
  PLATFORM_TYPE_NAME(LevelProgressBar)

 public:
  Platform::Ref<Platform::Image> fill;  // made a left-to-right fill; its amount is the progress

  // The share of the way from `startZ` to `wallZ` at `z`, within 0 to 1 (0 for no way).
  static float Progress(float startZ, float wallZ, float z);

  void OnEnable() override;
  void Update() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  Platform::Ref<Platform::Component> player_;
  float startZ_ = 0;
  float wallZ_ = 0;
  bool known_ = false;
};

}  // namespace Talvo::Game
