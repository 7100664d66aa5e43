// The cheat menu's gesture, version gate and creation.
#include "devtools/CheatMenu/CheatMenuCreator.h"

#include <string>
#include <variant>

#include "core/EventBus/EventBus.h"
#include "core/InterfaceBus/InterfaceBus.h"
#include "devtools/CheatMenu/Version.h"
#include "devtools/GameParameters/GameParameterTable.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/engine/ObjectOps.h"
#include "platform/engine/Time.h"

namespace Talvo::Hestor::Common::Cheats {
namespace {
namespace EB = Talvo::Hestor::Common::EventBus;
using GameParameters::GameParameterTable;
using GameParameters::GameParameterValue;
}  // namespace

// Counts presses near one screen corner and, when enough of them fall inside a sliding time
// window, opens the cheat menu if the version gate agrees. Update records and expires the press
// times, the gate compares the application's version with a configured one, and opening reuses the
// earlier menu or instantiates the template. The menu's own opened and closed events switch this
// component off and on, so the gesture rests while the menu is up.
void CheatMenuCreator::OnCreate() {
  Platform::DontDestroyOnLoad(sceneObject());
  taps_.times.clear();
  // Subscribed for the whole life of the component, not just while it is enabled: the closed event
  // has to arrive while the component is disabled, or nothing here would enable it again.
  EB::EventBus<CheatMenuOpenedEvent>::AddListener<&CheatMenuCreator::OnCheatMenuOpened>(this);
  EB::EventBus<CheatMenuClosedEvent>::AddListener<&CheatMenuCreator::OnCheatMenuClosed>(this);
}

void CheatMenuCreator::OnDestroy() {
  EB::EventBus<CheatMenuOpenedEvent>::RemoveListener<&CheatMenuCreator::OnCheatMenuOpened>(this);
  EB::EventBus<CheatMenuClosedEvent>::RemoveListener<&CheatMenuCreator::OnCheatMenuClosed>(this);
}

Platform::Vector2 CheatMenuCreator::GetPivotPosition() const {
  return DevTools::CornerTaps::CornerPoint(pivot);
}

void CheatMenuCreator::Update() {
  // Real time keeps the tap window the same length whatever the time scale is.
  const double now = Platform::Time::realtimeSinceStartupAsDouble();
  if (std::optional<Platform::Vector2> press = DevTools::CornerTaps::PrimaryPressThisFrame()) {
    if (DevTools::CornerTaps::IsNear(GetPivotPosition(), *press, radius)) {
      // With clickCount 5 and duration 2, presses at 0, 0.4, 0.8, 1.2 and 1.6 seconds bring the
      // queue to 5 on the last one, and only then does the version check run and log.
      taps_.times.push_back(now);
      // Not emptied on opening: a longer queue opens nothing until expiry shrinks it.
      if (static_cast<int64_t>(taps_.times.size()) == static_cast<int64_t>(clickCount) &&
          CheatMenuCheckVersion())
        OpenCheatMenu();
    }
  }
  // Runs on frames without a press too, so old taps drop out while the player is idle.
  taps_.Expire(now, duration);
}

bool CheatMenuCreator::CheatMenuCheckVersion() {
  // Stays in force when there is no table and when the table's value is not a string.
  std::string configured = DEFAULT_LAST_VERSION_FOR_MENU;
  if (GameParameterTable* table = InterfaceBus::InterfaceBus<GameParameterTable>::Get()) {
    GameParameterValue value =
        table->GetValue(CHEAT_MENU_LAST_VERSION_PARAM_NAME, GameParameterValue(configured));
    if (const auto* text = std::get_if<std::string>(&value)) {
      configured = *text;
    } else {
      Platform::Log::Error(
          std::string("Failed to read game parameter '") + CHEAT_MENU_LAST_VERSION_PARAM_NAME +
          "' on '" + sceneObject().name() + "': it holds '" + GameParameters::ValueText(value) +
          "', not a String; the default " + DEFAULT_LAST_VERSION_FOR_MENU + " is used.");
    }
  } else {
    Platform::Log::Info(
        std::string("Game Parameter Table is null, defaultMaxVersion will be used: ") +
        DEFAULT_LAST_VERSION_FOR_MENU);
  }
  const std::string& own = Platform::Application::version();
  std::string error;
  std::optional<Version> wanted = Version::Parse(configured, &error);
  // A version text that cannot be parsed, on either side, keeps the menu shut.
  if (!wanted) {
    Platform::Log::Error("Failed to read the cheat menu's version '" + configured + "' on '" +
                         sceneObject().name() + "': " + error +
                         ". Write it as three dot-separated numbers such as 3.8.17.");
    return false;
  }
  std::optional<Version> current = Version::Parse(own, &error);
  if (!current) {
    Platform::Log::Error("Failed to read the application's version '" + own + "' on '" +
                         sceneObject().name() + "': " + error + ".");
    return false;
  }
  // The gate asks for equality, not for a minimum or maximum: with "3.8.17" configured, an
  // application at 3.8.16 or 3.8.18 is refused.
  if (wanted->IsEqual(*current)) return true;
  Platform::Log::Info("Cheat menu show last version: " + configured);
  Platform::Log::Info("Current version: " + own);
  return false;
}

void CheatMenuCreator::OpenCheatMenu() {
  // The Ref reads null before the first opening and once the menu is gone; both cases go on to
  // create one.
  if (CheatMenu* existing = menu_.get()) {
    existing->OpenMenu();
    return;
  }
  const Platform::ObjectTemplate* prototype = menuTemplate.get();
  // Checked before instantiating, so a template without a CheatMenu on its root leaves no stray
  // object behind.
  if (!prototype || !prototype->root().GetComponent<CheatMenu>()) {
    Platform::Log::Error("Failed to open the cheat menu on '" + sceneObject().name() +
                         "': CheatMenuCreator.menuTemplate is not set to a template whose root "
                         "carries a CheatMenu.");
    return;
  }
  menu_ = Platform::Instantiate(*prototype).GetComponent<CheatMenu>();
}

void CheatMenuCreator::OnCheatMenuOpened(Platform::Object*, const CheatMenuOpenedEvent&) {
  SetEnabled(false);
}

void CheatMenuCreator::OnCheatMenuClosed(Platform::Object*, const CheatMenuClosedEvent&) {
  SetEnabled(true);
}

}  // namespace Talvo::Hestor::Common::Cheats
