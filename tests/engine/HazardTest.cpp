// Engine hazards a gameplay component would otherwise meet: run-time handles copied by
// Instantiate, a throwing handler stopping a callback list, enable-scoped members, and a
// destroy cascade that never ends.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/engine/Callbacks.h"
#include "platform/app/Math.h"
#include "platform/engine/EnableScoped.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transient.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;
using Platform::LogLevel;

namespace {

// Provokes situations in which one object's state or failure could spill over to others, and
// checks that the engine contains them. Spawner holds a running routine and a listener list, the
// two things a copy must not share with its original. Listener and Switch write into one journal,
// which makes the order of enable hooks and member switches visible. The remaining tests throw
// from handlers and keep creating objects in OnDestroy, then compare the logged report word for
// word.
class Spawner : public Component {
 public:
  int spawned = 0;
  Transient<RoutineHandle> loop;
  Callbacks<int> onSpawn;
  // Never finishes by itself: it counts one spawn, then waits for the next frame. The handle in
  // `loop` is therefore still running whenever the tests ask.
  Routine Loop() {
    for (;;) {
      ++spawned;
      co_await NextFrame{};
    }
  }
  void OnStart() override { loop = StartRoutine(Loop()); }
};

class HazardTest : public Testing::EngineTest {};

TEST_F(HazardTest, ACopyStartsWithoutTheOriginalsRoutineHandleAndListeners) {
  Spawner& original = SceneObject::Create("Spawner").AddComponent<Spawner>();
  int heard = 0;
  original.onSpawn.Add([&](int) { ++heard; });
  // Lets OnStart run, so the original has a live routine before it is copied; otherwise there
  // would be no handle that could leak into the copy.
  Frame();
  ASSERT_TRUE(original.loop->IsRunning());

  Spawner& copy = Instantiate(original, Vector3(0, 0, 0), Math::Identity());
  EXPECT_TRUE(copy.onSpawn.empty());
  EXPECT_FALSE(copy.loop->IsRunning()) << "the copy's own routine starts with its OnStart";
  copy.StopRoutine(copy.loop);  // must not reach the original's routine
  // The copy's OnStart runs in this frame and gives it a routine of its own, which is why the two
  // handles must now differ.
  Frame();
  EXPECT_TRUE(original.loop->IsRunning());
  EXPECT_TRUE(copy.loop->IsRunning());
  EXPECT_NE(*copy.loop, *original.loop);
  // The copy's list is empty, so this reaches nobody; a shared or copied listener would raise
  // `heard` to 1.
  copy.onSpawn.Invoke(1);
  EXPECT_EQ(heard, 0);
}

TEST_F(HazardTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
  // Invokes its list from Update, so a handler's exception is raised inside a hook and can be
  // reported under that hook and object.
  struct Button : Component {
    Callbacks<> onClick;
    void Update() override { onClick.Invoke(); }
  };
  Button& b = SceneObject::Create("Start").AddComponent<Button>();
  std::string order;
  b.onClick.Add([&] { order += "a"; });
  b.onClick.Add([&] {
    order += "b";
    throw std::runtime_error("boom");
  });
  b.onClick.Add([&] { order += "c"; });
  Frame();
  EXPECT_EQ(order, "abc");
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Failed to run Update on 'Start': boom."))
      << "the report names the hook and the object the list was invoked from";
  b.onClick.Invoke();
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Failed to run a callback on 'engine': boom."))
      << "outside any hook";

  struct Opener : Component {
    Callbacks<> onOpen;
    void OnEnable() override { onOpen.Invoke(); }
  };
  SceneObject& menu = SceneObject::Create("Menu");
  // Inactive while it is set up, so that OnEnable first runs when the throwing handler is already
  // in the list.
  menu.SetActive(false);
  Opener& o = menu.AddComponent<Opener>();
  o.onOpen.Add([] { throw std::runtime_error("no panel"); });
  menu.SetActive(true);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Failed to run OnEnable on 'Menu': no panel."));
}

// A member that notes every switch into its own component's journal.
struct Listener;
// Its hooks are defined below Listener, because they write to a member of that type and need its
// full definition.
struct Switch final : EnableScoped {
  using EnableScoped::EnableScoped;
  void SwitchOn() override;
  void SwitchOff() override;
};
struct Listener : Component {
  std::string journal;
  Switch member{this};
  void OnEnable() override { journal += "E"; }
  void OnDisable() override { journal += "D"; }
};

// The cast holds only while each Switch is a member of a Listener; with another owner type it
// would be undefined behaviour.
void Switch::SwitchOn() { static_cast<Listener&>(owner()).journal += "+"; }
void Switch::SwitchOff() { static_cast<Listener&>(owner()).journal += "-"; }

TEST_F(HazardTest, EnableScopedMembersWrapEnableAndDisableAlsoInCopies) {
  Listener& l = SceneObject::Create("L").AddComponent<Listener>();
  l.SetEnabled(false);
  l.SetEnabled(true);
  Listener& copy = Instantiate(l, Vector3(0, 0, 0), Math::Identity());
  // Creation, disabling and enabling leave "+ED-+E" in the original: the member goes on before
  // OnEnable and off after OnDisable. The copy takes that text over as a field value, then adds
  // its own "+E".
  EXPECT_EQ(copy.journal, l.journal + "+E") << "the copy's member switched with the copy";
  DestroyImmediate(&l.sceneObject());
  EXPECT_EQ(l.journal, "+ED-+ED-");
  EXPECT_TRUE(copy.member.isOn());
  EXPECT_EQ(&copy.member.owner(), &copy);
}

TEST_F(HazardTest, ADestroyCascadeThatNeverEndsIsReportedWithWhatWasLeft) {
  // Each queues another when it dies, nine times over: more than one frame's rounds.
  static int spawned;
  // The counter is static because a local struct cannot use the test's ordinary variables. It
  // keeps its value if the test is repeated in one process, hence the reset.
  spawned = 0;
  struct Endless : Component {
    void OnDestroy() override {
      // Deaths 1 to 9 each queue a successor and the tenth does not, so ten objects die in all.
      // Frame 1 gets through eight rounds and leaves the ninth object; frame 2 destroys the ninth
      // and the tenth.
      if (++spawned <= 9) Destroy(SceneObject::Create("Spawn").AddComponent<Endless>().sceneObject());
    }
  };
  Destroy(SceneObject::Create("Spawn").AddComponent<Endless>().sceneObject());
  Frame();
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to finish destroying objects at the end of frame 1: after 8 "
                            "rounds of OnDestroy queueing more destruction, 'Spawn' are left; they "
                            "are destroyed at the end of the next frame."));
  EXPECT_EQ(log->Count(LogLevel::Error), 1u);
  Frame();
  // The two remaining rounds fit into the second frame, so no further error is logged.
  EXPECT_EQ(log->Count(LogLevel::Error), 1u);
  EXPECT_EQ(spawned, 10);
}

TEST_F(HazardTest, AClosingSceneWhoseObjectsKeepMakingMoreStillCloses) {
  struct Spawner : Component {
    // Has no end condition, unlike the cascade above, so closing can only finish if the engine
    // stops calling OnDestroy at some point.
    void OnDestroy() override { SceneObject::Create("Echo").AddComponent<Spawner>(); }
  };
  {
    Runtime inner;  // torn down at the end of this block, closing its scene
    SceneObject::Create("Echo").AddComponent<Spawner>();
  }
  // Checked after the block, because the scene closes in the inner runtime's destructor.
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to close scene '' cleanly: OnDestroy kept making objects in "
                            "it; 'Echo' were removed without OnDestroy."));
}

}  // namespace
