// CheatMenuCreator: opens the cheat menu after clickCount taps near a screen corner within
// duration seconds of real time, but only when the application's version equals the one
// the game parameter table names under "cheatMenuLastVersion".
#pragma once

#include <cstdint>
#include <deque>

#include "devtools/CheatMenu/CheatMenu.h"
#include "devtools/CheatTools/CheatMenuEvents.h"
#include "devtools/Common/CornerTaps.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Hestor::Common::Cheats {

using DevTools::Pivot;

class CheatMenuCreator : public Platform::Component {
  PLATFORM_TYPE_NAME(CheatMenuCreator)

 public:
  static constexpr const char* CHEAT_MENU_LAST_VERSION_PARAM_NAME = "cheatMenuLastVersion";
  static constexpr const char* DEFAULT_LAST_VERSION_FOR_MENU = "3.8.17";

  Pivot pivot = Pivot::TopRight;
  float radius = 100;
  int32_t clickCount = 5;
  float duration = 2;
  // A template whose root carries the CheatMenu.
  Platform::Ref<Platform::ObjectTemplate> menuTemplate;

  // Opens the menu made before, or creates it from the template (its creation opens it).
  void OpenCheatMenu();
  bool CheatMenuCheckVersion();
  Platform::Vector2 GetPivotPosition() const;

  CheatMenu* menu() const { return menu_.get(); }
  const std::deque<double>& tapTimes() const { return taps_.times; }

  void OnCreate() override;
  void Update() override;
  void OnDestroy() override;

  void OnCheatMenuOpened(Platform::Object* sender, const CheatMenuOpenedEvent& e);
  void OnCheatMenuClosed(Platform::Object* sender, const CheatMenuClosedEvent& e);

  void Reflect(Platform::Visitor& v) override {
    v.Field("pivot", pivot);
    v.Field("radius", radius);
    v.Field("clickCount", clickCount);
    v.Field("duration", duration);
    v.Field("menuTemplate", menuTemplate);
  }

 private:
  DevTools::CornerTaps taps_;
  Platform::Ref<CheatMenu> menu_;
};

}  // namespace Talvo::Hestor::Common::Cheats
