// The corner-tap gesture that opens the debug menu, and the menu's creation.
#include "devtools/DebugMenu/DebugMenuSecretTrigger.h"

#include "core/EventBus/EventBus.h"
#include "core/Utility/BuiltInResources.h"
#include "devtools/DebugMenu/DebugMenu.h"
#include "platform/app/Log.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/engine/ObjectOps.h"
#include "platform/engine/Time.h"

namespace Talvo::Hestor::Common::Debugging {
namespace {

namespace EB = Talvo::Hestor::Common::EventBus;

// The first template of that resource name whose root carries a DebugMenu.
const Platform::ObjectTemplate* FindMenu(const char* name) {
  Platform::AssetDatabase* resources = Utility::BuiltInResources::Current();
  if (!resources) return nullptr;
  // A template of the right name without a DebugMenu on its root is passed over, so an unusable
  // override counts as absent and the standard menu is tried next.
  for (Platform::ObjectTemplate* t : resources->LoadAll<Platform::ObjectTemplate>(name))
    if (t->root().GetComponent<DebugMenu>()) return t;
  return nullptr;
}

}  // namespace

DebugMenu* DebugMenuSecretTrigger::OpenDebugMenu() {
  const Platform::ObjectTemplate* menu = FindMenu(OverrideMenuResourceName);
  if (!menu) menu = FindMenu(MenuResourceName);
  if (!menu) {
    Platform::Log::Error(
        "Failed to open the debug menu: the built-in resources hold no template named "
        "'DebugMenu' (or 'DebugMenuOverride') with a DebugMenu on its root.");
    return nullptr;
  }
  return Platform::Instantiate(*menu).GetComponent<DebugMenu>();
}

Platform::Vector2 DebugMenuSecretTrigger::GetPivotPosition() const {
  return DevTools::CornerTaps::CornerPoint(pivot);
}

void DebugMenuSecretTrigger::OnCreate() {
  Platform::DontDestroyOnLoad(sceneObject());
  taps_.times.clear();
  // Both listeners last from creation to destruction and not just while the trigger is enabled,
  // because the closed event has to reach a disabled trigger to switch it on again.
  EB::EventBus<DebugMenuOpenedEvent>::AddListener<&DebugMenuSecretTrigger::OnDebugMenuOpened>(this);
  EB::EventBus<DebugMenuClosedEvent>::AddListener<&DebugMenuSecretTrigger::OnDebugMenuClosed>(this);
}

void DebugMenuSecretTrigger::OnDestroy() {
  EB::EventBus<DebugMenuOpenedEvent>::RemoveListener<&DebugMenuSecretTrigger::OnDebugMenuOpened>(
      this);
  EB::EventBus<DebugMenuClosedEvent>::RemoveListener<&DebugMenuSecretTrigger::OnDebugMenuClosed>(
      this);
}

// With 5 taps in 2 seconds, taps at 0, 0.4, 0.8, 1.2 and 1.6 open the menu. A press outside the
// radius neither counts nor resets the series.
void DebugMenuSecretTrigger::Update() {
  const double now = Platform::Time::realtimeSinceStartupAsDouble();
  if (std::optional<Platform::Vector2> press = DevTools::CornerTaps::PrimaryPressThisFrame()) {
    if (DevTools::CornerTaps::IsNear(GetPivotPosition(), *press, radius)) {
      taps_.times.push_back(now);
      // The size is at least 1 here, so a clickCount of 0 or less never opens the menu.
      if (static_cast<int64_t>(taps_.times.size()) == static_cast<int64_t>(clickCount)) {
        // Emptied before opening, so the next opening needs a full new series, even when no menu
        // could be created.
        taps_.times.clear();
        OpenDebugMenu();
      }
    }
  }
  // Runs on frames without a press too, so old taps leave the queue as time passes.
  taps_.Expire(now, duration);
}

// The events carry the state, so a menu opened by other means also silences the gesture.
void DebugMenuSecretTrigger::OnDebugMenuOpened(Platform::Object*, const DebugMenuOpenedEvent&) {
  SetEnabled(false);
}

void DebugMenuSecretTrigger::OnDebugMenuClosed(Platform::Object*, const DebugMenuClosedEvent&) {
  SetEnabled(true);
}

}  // namespace Talvo::Hestor::Common::Debugging
