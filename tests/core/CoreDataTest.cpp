// The framework's components from template files: every field name is accepted, values
// reach the live copy with references pointing into the copy, and bad values are load
// errors at their JSON path.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/CoreTypes.h"
#include "core/Input/Demo/RunnerController.h"
#include "core/Input/SinglePointerRunnerInputHandler.h"
#include "core/Menus/Menu.h"
#include "core/Menus/MenuManager.h"
#include "core/StateMachine/State.h"
#include "core/StateMachine/StateMachine.h"
#include "core/Utility/DestroyOnInit.h"
#include "core/Utility/InitActionComponent.h"
#include "core/Utility/RotateAround.h"
#include "platform/app/Math.h"
#include "platform/engine/Transform.h"
#include "tests/assets/AssetFixture.h"

using Platform::SceneObject;
using Talvo::Common::Input::SinglePointerRunnerInputHandler;
using Talvo::Common::Input::Demo::Drag::RunnerController;
using Talvo::Hestor::Common::RotateAround;
using Talvo::Hestor::Common::MenuManagement::Menu;
using Talvo::Hestor::Common::MenuManagement::MenuManager;
using Talvo::Hestor::Common::Utility::DestroyOnInit;
using Talvo::Hestor::Common::Utility::InitActionComponent;
using Talvo::Hestor::Common::Utility::InitMoment;
using Talvo::Hestor::Common::Utility::RotateAxis;
using Talvo::Hestor::StateMachine::State;
using Talvo::Hestor::StateMachine::StateMachine;

namespace {

// Does nothing on entry or exit, since the tests care only about which component a reference
// resolves to.
class IdleState final : public State {
  PLATFORM_TYPE_NAME(IdleState)
 public:
  void OnEnter() override {}
  void OnExit() override {}
};

// A second, distinct state type, so that an object can carry two states and a reference has to
// choose between them.
class RunState final : public State {
  PLATFORM_TYPE_NAME(RunState)
 public:
  void OnEnter() override {}
  void OnExit() override {}
};

// Adds no Reflect of its own, as game subclasses do: actionTime must come from the base.
class CountingInitAction final : public InitActionComponent {
  PLATFORM_TYPE_NAME(CountingInitAction)
 public:
  // Counts calls instead of setting a flag, so an action that runs twice is noticed too.
  int performed = 0;

 protected:
  void PerformAction() override { ++performed; }
};

class PauseMenu final : public Menu<PauseMenu> {
  PLATFORM_TYPE_NAME(PauseMenu)
};

// Looks the child up below the copy, so a reference compared with the result is shown to point
// into the copy and not into the template. A missing child is recorded as a failure and the copy
// itself is returned, which spares the callers a null check.
SceneObject& Child(SceneObject& copy, const char* name) {
  Platform::Transform* child = copy.transform().Find(name);
  EXPECT_NE(child, nullptr) << name;
  return child ? child->sceneObject() : copy;
}

// A case uses either check or error: an error case passes nullptr for check, which the test then
// never calls.
struct Case {
  const char* name;
  // The inside of the "objects" array only; the test adds the surrounding JSON. The ids are the
  // template's own and are what "ref" names, while error paths count array positions from 0, so
  // the object with id 1 is /objects/0.
  const char* objects;
  std::function<void(SceneObject& copy)> check;  // when the template loads
  const char* error = nullptr;                   // the one load error otherwise
};

// Built during static initialization, before any type is registered. That works because the
// lambdas capture nothing and run only from the test body, after the fixture's constructor.
const Case kCases[] = {
    {"state machine lists its states by reference",
     R"({"id": 1, "name": "Machine", "components": [{"type": "StateMachine",
          "states": [{"ref": 2}, {"ref": 3, "component": "RunState"}]}]},
        {"id": 2, "name": "Idle", "parent": 1, "components": [{"type": "IdleState"}]},
        {"id": 3, "name": "Run", "parent": 1,
         "components": [{"type": "IdleState"}, {"type": "RunState"}]})",
     [](SceneObject& copy) {
       auto* machine = copy.GetComponent<StateMachine>();
       ASSERT_NE(machine, nullptr);
       ASSERT_EQ(machine->states.size(), 2u);
       // Object 2 has a single state, so {"ref": 2} is enough to identify it.
       EXPECT_EQ(machine->states[0].get(), Child(copy, "Idle").GetComponent<IdleState>());
       // Object 3 carries an IdleState before its RunState, so the reference names the component;
       // taking the first state found on the object would give the wrong one.
       EXPECT_EQ(machine->states[1].get(), Child(copy, "Run").GetComponent<RunState>());
     }},
    {"init action subclass takes the base's actionTime by name",
     R"({"id": 1, "name": "Loader", "components": [
          {"type": "CountingInitAction", "actionTime": "WhenEnabled"},
          {"type": "DestroyOnInit", "actionTime": "BeforeFirstFrame", "immediate": true}]})",
     [](SceneObject& copy) {
       auto* action = copy.GetComponent<CountingInitAction>();
       ASSERT_NE(action, nullptr);
       EXPECT_EQ(action->actionTime, InitMoment::WhenEnabled);
       // Already 1 when Instantiate returns: WhenEnabled has run the action during instantiation,
       // without a frame.
       EXPECT_EQ(action->performed, 1);
       // Set to act before the first frame, and no frame runs between Instantiate and this check,
       // so the component is still there to be read.
       auto* destroy = copy.GetComponent<DestroyOnInit>();
       ASSERT_NE(destroy, nullptr);
       EXPECT_EQ(destroy->actionTime, InitMoment::BeforeFirstFrame);
       EXPECT_TRUE(destroy->immediate);
     }},
    {"rotate around with its axis by name",
     R"({"id": 1, "name": "Fan", "components": [
          {"type": "RotateAround", "rotateAxis": "z", "rotateSpeed": 2.5}]})",
     [](SceneObject& copy) {
       auto* rotate = copy.GetComponent<RotateAround>();
       ASSERT_NE(rotate, nullptr);
       EXPECT_EQ(rotate->rotateAxis, RotateAxis::z);
       // 2.5 is exact in binary, so the plain comparison holds.
       EXPECT_EQ(rotate->rotateSpeed, 2.5f);
     }},
    {"menu manager opens the copy's initial menu",
     R"({"id": 1, "name": "Menus", "components": [{"type": "MenuManager",
          "menus": [{"ref": 2}], "hasInitialMenu": true, "initialMenuIndex": 0}]},
        {"id": 2, "name": "Pause", "parent": 1, "components": [{"type": "PauseMenu"}]})",
     [](SceneObject& copy) {
       auto* manager = copy.GetComponent<MenuManager>();
       ASSERT_NE(manager, nullptr);
       auto* pause = Child(copy, "Pause").GetComponent<PauseMenu>();
       // Fatal on a mismatch, since the next line reads entry 0.
       ASSERT_EQ(manager->menus.size(), 1u);
       EXPECT_EQ(manager->menus[0].get(), pause);
       EXPECT_TRUE(manager->hasInitialMenu);
       EXPECT_EQ(manager->initialMenuIndex, 0);
       // The menu is open as soon as the copy exists, so the manager must have its references
       // resolved before it opens the initial one.
       EXPECT_EQ(manager->ActiveMenu(), pause);
     }},
    {"runner controller follows the copy's handler",
     R"({"id": 1, "name": "Runner", "components": [
          {"type": "SinglePointerRunnerInputHandler"},
          {"type": "RunnerController", "singlePointerRunnerInputHandler": {"ref": 1},
           "inputSensitivity": 2, "lerpSpeed": 8, "platformLimits": [-3, 3]}]})",
     [](SceneObject& copy) {
       auto* controller = copy.GetComponent<RunnerController>();
       ASSERT_NE(controller, nullptr);
       auto* handler = copy.GetComponent<SinglePointerRunnerInputHandler>();
       // The "ref" is the object's own id, so the controller and the handler sit on the same
       // object and the reference must land on the copy's handler.
       EXPECT_EQ(controller->singlePointerRunnerInputHandler.get(), handler);
       EXPECT_EQ(controller->inputSensitivity, 2);
       EXPECT_EQ(controller->lerpSpeed, 8);
       EXPECT_EQ(controller->platformLimits, Platform::Vector2(-3, 3));
       // Exactly one: the controller has subscribed itself during instantiation, and has not done
       // so twice.
       EXPECT_EQ(handler->ListenerCount(), 1);
     }},
    {"an axis that is not a member",
     R"({"id": 1, "name": "Fan", "components": [{"type": "RotateAround", "rotateAxis": "w"}]})",
     nullptr,
     "Failed to load 't.template.json': /objects/0 (id 1, \"Fan\")/components/0/rotateAxis: expected one of the "
     "members of RotateAxis (x, y, z), found \"w\"."},
};

class CoreDataTest : public AssetTesting::AssetTest {
 protected:
  // Types have to be registered before a template that names them is loaded. RegisterCoreTypes
  // covers the framework's components; the four types defined in these tests are added by hand,
  // and so must be any new one used in kCases.
  CoreDataTest() {
    ResetStatics();
    Talvo::Hestor::Common::RegisterCoreTypes();
    Platform::RegisterType<IdleState>();
    Platform::RegisterType<RunState>();
    Platform::RegisterType<CountingInitAction>();
    Platform::RegisterType<PauseMenu>();
  }
  // The statics are cleared last, so whatever the base teardown leaves in them goes as well.
  void TearDown() override {
    AssetTest::TearDown();
    ResetStatics();
  }
  // PauseMenu gets its reset from its Menu<PauseMenu> base, separately from the manager's. A
  // further menu type in these tests needs its own line here.
  static void ResetStatics() {
    MenuManager::ResetForTests();
    PauseMenu::ResetForTests();
  }
};

TEST_F(CoreDataTest, ComponentsLoadFromTemplates) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Called for each case because they all use the same file name with different contents; the
    // expected error quotes that name.
    Platform::AssetDatabase& db =
        Files({{"t.template.json", std::string(R"({"objects": [)") + c.objects + "]}"}});
    Platform::ObjectTemplate* t = db.LoadTemplate("t.template.json");
    // A refused template comes back as null with its single error in the database. There is
    // nothing to instantiate and check is empty, so the loop moves on.
    if (c.error) {
      EXPECT_EQ(t, nullptr);
      ASSERT_EQ(db.errors().size(), 1u);
      EXPECT_EQ(db.errors()[0].Message(), c.error);
      continue;
    }
    // Fatal, and so ends the remaining cases too. A fatal assertion inside a check leaves only
    // that lambda, and the next case still runs.
    ASSERT_NE(t, nullptr) << (db.errors().empty() ? "" : db.errors()[0].Message());
    c.check(Platform::Instantiate(*t));
  }
}

}  // namespace
