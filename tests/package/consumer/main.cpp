// Builds a two-state machine in a headless runtime, keeps a setting and registers every
// framework library's data types: enough of the framework's headers and libraries that a header
// left out of the install, or a dependency the package does not bring, fails the build.
#include <cstdio>
#include <memory>

#include "core/CoreTypes.h"
#include "core/StateMachine/StateMachine.h"
#include "devtools/DevToolsTypes.h"
#include "levels/LevelManagementTypes.h"
#include "ops/OpsTypes.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneObject.h"
#include "platform/host/WindowHost.h"
#include "platform/prefs/MemorySettingsStore.h"
#include "platform/prefs/Settings.h"
#include "tweening/TweeningTypes.h"
#include "upgrades/UpgradeSystemTypes.h"

namespace {

class CountingState : public Talvo::Hestor::StateMachine::State {
 public:
  int entered = 0;
  void OnEnter() override { ++entered; }
  void OnExit() override {}
};

}  // namespace

int main() {
  using namespace Talvo::Hestor;
  Platform::Settings::Install(std::make_unique<Platform::MemorySettingsStore>());
  Common::RegisterCoreTypes();
  Common::LevelManagement::RegisterLevelManagementTypes();
  UpgradeSystem::RegisterUpgradeSystemTypes();
  Common::Ops::RegisterOpsTypes();
  Common::DevTools::RegisterDevToolsTypes();
  Common::Snapshotting::RegisterTweeningTypes();

  Platform::Runtime runtime;
  Platform::SceneObject& flow = Platform::SceneObject::Create("Flow");
  auto& machine = flow.AddComponent<StateMachine::StateMachine>();
  auto& first = Platform::SceneObject::Create("First", &flow.transform()).AddComponent<CountingState>();
  auto& second = Platform::SceneObject::Create("Second", &flow.transform()).AddComponent<CountingState>();
  machine.states = {Platform::Ref<StateMachine::State>(&first),
                    Platform::Ref<StateMachine::State>(&second)};
  runtime.RunFrames(1);
  machine.TransitionToNextState();

  Platform::Settings::Current().SetInt("consumer.runs", 3);
  runtime.RunFrames(1);

  const bool ok = first.entered == 1 && second.entered == 1 &&
                  machine.CurrentState() == &second && Platform::Settings::Current().GetInt("consumer.runs", 0) == 3;
  std::printf("consumer: %s\n", ok ? "ok" : "FAILED");
  return ok ? 0 : 1;
}
