// The fixture of the developer tools' tests: the level fixture (modules, an in-memory
// settings store, five template levels), an event system on a 540 x 960 screen, the game's
// own built-in resources from assets/, and helpers that tap like a finger does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/EventBus/EventBus.h"
#include "core/InterfaceBus/InterfaceBus.h"
#include "core/Utility/BuiltInResources.h"
#include "devtools/CheatMenu/CommandEvent.h"
#include "devtools/CheatTools/CheatMenuEvents.h"
#include "devtools/CheatTools/FpsCounterMenu.h"
#include "devtools/DebugMenu/DebugMenu.h"
#include "devtools/DebugMenu/DebugMenuEvents.h"
#include "devtools/DevToolsTypes.h"
#include "devtools/GameParameters/GameParameterTable.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/engine/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiTypes.h"
#include "tests/levels/LevelFixture.h"
#include "upgrades/ResourceChangeEvent.h"

namespace DevToolsTesting {

namespace GP = Talvo::Hestor::Common::GameParameters;

class DevToolsTest : public LevelTesting::LevelTest {
 protected:
  DevToolsTest() {
    Platform::Screen::ResetForTests();
    Platform::Screen::SetSize(540, 960);
    Platform::RegisterUiTypes();
    Talvo::Hestor::Common::DevTools::RegisterDevToolsTypes();
    ResetDevToolStatics();
    events = std::make_unique<Platform::EventSystem>(runtime());
  }

  void TearDown() override {
    // Everything goes while the event-bus config still answers the menus' close events.
    DestroyEverything();
    Talvo::Hestor::Common::Utility::BuiltInResources::Install(nullptr);
    resources_.reset();
    events.reset();
    ResetDevToolStatics();
    LevelTest::TearDown();
    Platform::Screen::ResetForTests();
  }

  // The buses of the tools' own events and services (the level modules keep theirs).
  static void ResetDevToolStatics() {
    namespace EB = Talvo::Hestor::Common::EventBus;
    namespace Cheats = Talvo::Hestor::Common::Cheats;
    namespace Debugging = Talvo::Hestor::Common::Debugging;
    EB::EventBus<GP::GameParamRequestEvent>::ResetForTests();
    EB::EventBus<GP::GameParamChangeRequestEvent>::ResetForTests();
    EB::EventBus<GP::GameParamChangedEvent>::ResetForTests();
    EB::EventBus<Debugging::DebugMenuOpenedEvent>::ResetForTests();
    EB::EventBus<Debugging::DebugMenuClosedEvent>::ResetForTests();
    EB::EventBus<Cheats::CheatMenuOpenedEvent>::ResetForTests();
    EB::EventBus<Cheats::CheatMenuClosedEvent>::ResetForTests();
    EB::EventBus<Cheats::CommandEvent>::ResetForTests();
    EB::EventBus<Talvo::Hestor::UpgradeSystem::ResourceChangeEvent>::ResetForTests();
    Talvo::Hestor::Common::InterfaceBus::InterfaceBus<GP::GameParameterTable>::ResetForTests();
    Talvo::Hestor::Common::InterfaceBus::InterfaceBus<Cheats::FpsCounterMenu>::ResetForTests();
    Debugging::DebugMenu::ResetForTests();
  }

  // The game's assets folder as the built-in resources.
  Platform::AssetDatabase& InstallGameResources() {
    resources_ = std::make_unique<Platform::AssetDatabase>("assets");
    Talvo::Hestor::Common::Utility::BuiltInResources::Install(resources_.get());
    return *resources_;
  }

  // Every object of every live scene, the persistent one included.
  void DestroyEverything() {
    for (Platform::Scene* scene : runtime().scenes().LiveScenes())
      for (Platform::SceneObject* root : scene->GetRootObjects()) Platform::DestroyImmediate(root);
  }

  // A table on its own object, with the parameters given.
  GP::GameParameterTable& MakeTable(std::vector<GP::GameParameter> parameters,
                                    const std::string& name = "Parameters") {
    Platform::SceneObject& o = Platform::SceneObject::Create(name);
    o.SetActive(false);
    auto& table = o.AddComponent<GP::GameParameterTable>();
    table.parameters = std::move(parameters);
    o.SetActive(true);
    return table;
  }

  // A finger down at `p` in one frame and up in the next, or both in one frame.
  void Tap(Platform::Vector2 p, bool withinOneFrame = false) {
    events->Enqueue(Platform::InputEvent::Down(0, p));
    if (!withinOneFrame) Frame();
    events->Enqueue(Platform::InputEvent::Up(0, p));
    Frame();
  }
  // Frames of real time (the fixed step) until `seconds` have passed.
  void Wait(double seconds) {
    const double end = Platform::Time::realtimeSinceStartupAsDouble() + seconds;
    while (Platform::Time::realtimeSinceStartupAsDouble() < end - 1e-9) Frame();
  }

  std::unique_ptr<Platform::EventSystem> events;

 private:
  std::unique_ptr<Platform::AssetDatabase> resources_;
};

}  // namespace DevToolsTesting
