// The component lifecycle: which hooks run, in which order, and what happens to
// components added, enabled, disabled or destroyed while a frame is running.
#include <gtest/gtest.h>

#include "platform/engine/Runtime.h"
#include "tests/engine/Probe.h"

using namespace Platform;
using Testing::AddProbe;
using Testing::Journal;
using Testing::Probe;

class Lifecycle : public Testing::EngineTest {
 protected:
  // Probes given this journal append their hook calls to it in the order they run, so one
  // comparison checks the order across objects. googletest builds a new fixture for each test, so
  // it starts empty; tests clear it to look at one phase at a time.
  Journal j;
};

TEST_F(Lifecycle, CreationThenFirstFrames) {
  auto& a = SceneObject::Create("A");
  AddProbe(a, j);
  // Both hooks run inside AddProbe, before any frame. OnStart waits for the first frame and is
  // absent from the second.
  EXPECT_EQ(j, (Journal{"A.OnCreate", "A.OnEnable"}));
  j.clear();
  Frame();
  EXPECT_EQ(j, (Journal{"A.OnStart", "A.Update", "A.LateUpdate"}));
  j.clear();
  Frame();
  EXPECT_EQ(j, (Journal{"A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, DisabledComponentIsCreatedButNotStartedUntilEnabled) {
  auto& a = SceneObject::Create("A");
  auto& p = a.AddComponent<Probe>();
  p.SetEnabled(false);  // before any hook: disabled from the start
  // The probe is added by hand rather than through AddProbe so that it can be disabled first. The
  // journal is attached only here, so the check below covers the two frames and not the
  // AddComponent call.
  p.journal = &j;
  Frame(2);
  EXPECT_TRUE(j.empty());
  p.SetEnabled(true);
  Frame();
  EXPECT_EQ(j, (Journal{"A.OnEnable", "A.OnStart", "A.Update", "A.LateUpdate"}));
  j.clear();
  p.SetEnabled(false);
  p.SetEnabled(false);  // no second transition
  Frame();
  p.SetEnabled(true);
  Frame();
  // One OnDisable for two SetEnabled(false) calls, and no second OnStart: a component starts once,
  // however often it is enabled again.
  EXPECT_EQ(j, (Journal{"A.OnDisable", "A.OnEnable", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, ActivationPropagatesParentFirstAndCreatesOnce) {
  auto& parent = SceneObject::Create("P");
  // The parent must be inactive before the probes are added, or AddProbe would run their hooks at
  // once. The child is never deactivated here; it is inactive only through its parent.
  parent.SetActive(false);
  auto& child = SceneObject::Create("C", &parent.transform());
  AddProbe(parent, j);
  AddProbe(child, j);
  EXPECT_TRUE(j.empty()) << "nothing is created on an inactive object";
  EXPECT_FALSE(child.activeInHierarchy());

  parent.SetActive(true);
  // The parent finishes both of its hooks before the child gets its first one.
  EXPECT_EQ(j, (Journal{"P.OnCreate", "P.OnEnable", "C.OnCreate", "C.OnEnable"}));
  j.clear();
  parent.SetActive(false);
  EXPECT_EQ(j, (Journal{"P.OnDisable", "C.OnDisable"}));
  j.clear();
  // A child deactivated on its own stays inactive when the parent comes back.
  child.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(j, (Journal{"P.OnEnable"}));
  EXPECT_TRUE(child.activeSelf() == false && !child.activeInHierarchy());
}

TEST_F(Lifecycle, ChildActiveStateIsVisibleInsideParentCallbacks) {
  auto& parent = SceneObject::Create("P");
  auto& child = SceneObject::Create("C", &parent.transform());
  auto& p = AddProbe(parent, j);
  // Starts as true so that the test also fails if the OnDisable action never runs.
  bool childActiveSeen = true;
  p.actions["OnDisable"] = [&](Probe&) { childActiveSeen = child.activeInHierarchy(); };
  parent.SetActive(false);
  EXPECT_FALSE(childActiveSeen);
}

TEST_F(Lifecycle, UpdateOrderIsCreationOrderEvenWhenStartedLate) {
  auto& a = SceneObject::Create("A");
  auto& late = AddProbe(a, j, "first");
  // Disabled before the first frame, so the frame below starts only "second".
  late.SetEnabled(false);
  auto& b = SceneObject::Create("B");
  AddProbe(b, j, "second");
  Frame();
  late.SetEnabled(true);
  j.clear();
  Frame(2);
  // The leading dot in the search keeps LateUpdate lines out: "first.LateUpdate" does not contain
  // ".Update".
  Journal updates;
  for (auto& line : j)
    if (line.find(".Update") != std::string::npos) updates.push_back(line);
  // "first" starts a frame late but still updates before "second", its younger sibling.
  EXPECT_EQ(updates, (Journal{"first.Update", "second.Update", "first.Update", "second.Update"}));
}

// What a component does to another one during Update, and what that other one sees
// in the same frame and the next.
struct MidFrameCase {
  const char* name;
  // Runs inside the actor's Update, when the target's turn in that frame is still to come.
  std::function<void(Probe& actor, Probe& target, SceneObject& targetObject)> act;
  Journal thisFrame;  // target's hooks after the actor's Update in the same frame
  Journal nextFrame;
};
// Named by its name in test listings, not by its bytes.
void PrintTo(const MidFrameCase& c, std::ostream* out) { *out << c.name; }

class MidFrame : public Lifecycle, public ::testing::WithParamInterface<MidFrameCase> {};

TEST_P(MidFrame, ChangesDuringUpdateAreDeterministic) {
  const auto& c = GetParam();
  // The actor must be created before the target: updates follow creation order, and the cases rely
  // on the actor acting first.
  auto& actorObject = SceneObject::Create("actor");
  auto& targetObject = SceneObject::Create("target");
  auto& actor = AddProbe(actorObject, j);
  auto& target = AddProbe(targetObject, j);
  // Gets both OnStart calls out of the way, so the lists in the table hold only what the act
  // causes and the regular updates.
  Frame();
  j.clear();
  actor.actions["Update"] = [&](Probe& self) { c.act(self, target, targetObject); };
  Frame();
  // Keeps lines that begin with "target." or "added."; the actor's own hooks are left out of the
  // comparison.
  Journal mine;
  for (auto& line : j)
    if (line.rfind("target.", 0) == 0 || line.rfind("added.", 0) == 0) mine.push_back(line);
  EXPECT_EQ(mine, c.thisFrame);
  j.clear();
  // The act is expected to have taken effect once: after AddComponentMidFrame this frame shows one
  // added.OnStart and no second added.OnCreate.
  Frame();
  mine.clear();
  for (auto& line : j)
    if (line.rfind("target.", 0) == 0 || line.rfind("added.", 0) == 0) mine.push_back(line);
  EXPECT_EQ(mine, c.nextFrame);
}

// The last argument turns a case's name into the test's suffix, so names must be unique and free
// of spaces. The two Destroy cases differ in timing: the deferred one lets the target finish
// Update and LateUpdate, the immediate one removes it before its turn.
INSTANTIATE_TEST_SUITE_P(
    Table, MidFrame,
    ::testing::Values(
        MidFrameCase{"DisableLaterComponent",
                     [](Probe&, Probe& t, SceneObject&) { t.SetEnabled(false); },
                     {"target.OnDisable"},
                     {}},
        MidFrameCase{"DeactivateLaterObject",
                     [](Probe&, Probe&, SceneObject& o) { o.SetActive(false); },
                     {"target.OnDisable"},
                     {}},
        MidFrameCase{"DestroyLaterObjectDeferred",
                     [](Probe&, Probe&, SceneObject& o) { Destroy(o); },
                     {"target.Update", "target.LateUpdate", "target.OnDisable", "target.OnDestroy"},
                     {}},
        MidFrameCase{"DestroyImmediateLaterObject",
                     [](Probe&, Probe&, SceneObject& o) { DestroyImmediate(o); },
                     {"target.OnDisable", "target.OnDestroy"},
                     {}},
        MidFrameCase{"DestroyComponentOnly",
                     [](Probe&, Probe& t, SceneObject&) { DestroyImmediate(t); },
                     {"target.OnDisable", "target.OnDestroy"},
                     {}},
        MidFrameCase{"AddComponentMidFrame",
                     [](Probe& self, Probe&, SceneObject& o) {
                       // The table is built outside any test and has no fixture to capture, so the
                       // journal is reached through the actor.
                       Testing::AddProbe(o, *self.journal, "added");
                     },
                     // created and enabled at once; starts and updates from the next frame
                     {"added.OnCreate", "added.OnEnable", "target.Update", "target.LateUpdate"},
                     {"added.OnStart", "target.Update", "added.Update", "target.LateUpdate",
                      "added.LateUpdate"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lifecycle, DestroyedObjectAndChildrenGetDisableThenDestroy) {
  auto& parent = SceneObject::Create("P");
  auto& child = SceneObject::Create("C", &parent.transform());
  AddProbe(parent, j);
  AddProbe(child, j);
  Frame();
  j.clear();
  // The reference does not keep the child alive; it tests false once the child is destroyed.
  Ref<SceneObject> childRef(child);
  Destroy(parent);
  EXPECT_TRUE(childRef) << "Destroy waits for the end of the frame";
  Frame();
  // Teardown goes in two passes, OnDisable for parent and child and then OnDestroy for both,
  // unlike activation, which completes one object before the next.
  EXPECT_EQ(j, (Journal{"P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate", "P.OnDisable",
                        "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
  EXPECT_FALSE(childRef);
}

TEST_F(Lifecycle, OnDestroyOnlyForCreatedComponents) {
  auto& o = SceneObject::Create("O");
  // Deactivated before the probe is added, so OnCreate never runs and no OnDestroy is owed.
  o.SetActive(false);
  AddProbe(o, j);
  DestroyImmediate(o);
  EXPECT_TRUE(j.empty());
}

TEST_F(Lifecycle, DelayedDestroyCountsGameTime) {
  auto& o = SceneObject::Create("O");
  Ref<SceneObject> ref(o);
  Destroy(o, 0.5f);
  // At 1/60 s a frame, 29 frames make about 0.483 s, short of the delay; the thirtieth reaches 0.5
  // s.
  Frame(29);  // 29/60 s
  EXPECT_TRUE(ref);
  Frame(1);
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, SelfDestructionInsideUpdateIsSafe) {
  auto& o = SceneObject::Create("O");
  auto& p = AddProbe(o, j);
  Frame();
  j.clear();
  // The teardown hooks run within the Update call and LateUpdate no longer follows. `p` and `o`
  // dangle after this frame and must not be used.
  p.actions["Update"] = [](Probe& self) { DestroyImmediate(self.sceneObject()); };
  Frame();
  EXPECT_EQ(j, (Journal{"O.Update", "O.OnDisable", "O.OnDestroy"}));
}

TEST_F(Lifecycle, ExceptionInHookIsLoggedAndFrameGoesOn) {
  auto& a = SceneObject::Create("Thrower");
  auto& b = SceneObject::Create("B");
  auto& thrower = AddProbe(a, j);
  AddProbe(b, j);
  Frame();
  j.clear();
  thrower.actions["Update"] = [](Probe&) { throw std::runtime_error("boom"); };
  Frame();
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Failed to run Update on 'Thrower': boom."));
  // The throw ends only that one hook: the thrower still gets its LateUpdate, and B is not
  // affected.
  EXPECT_EQ(j, (Journal{"Thrower.Update", "B.Update", "Thrower.LateUpdate", "B.LateUpdate"}));
}

// Inactive objects leave the update list (they cost nothing per frame) and come back in
// creation order, within the running pass when their turn is still ahead.
TEST_F(Lifecycle, InactiveObjectsAreNotUpdatedAndResumeInCreationOrder) {
  struct Case {
    const char* name;
    // Run in A's Update (before B's and C's turn) or C's (after A's and B's).
    const char* actor;
    bool reactivate;  // else B is enabled again as a component
    Journal thisFrame;
  };
  // With C as the actor, B's turn has passed, so B gets only OnEnable in that frame and updates
  // again in the next. With no actor, B is enabled before the frame begins, so its OnEnable comes
  // first.
  const Case cases[] = {
      {"object back before its turn", "A", true, {"A.Update", "B.OnEnable", "B.Update", "C.Update"}},
      {"component back before its turn", "A", false, {"A.Update", "B.OnEnable", "B.Update", "C.Update"}},
      {"object back after its turn", "C", true, {"A.Update", "C.Update", "B.OnEnable"}},
      {"object back between frames", nullptr, true, {"B.OnEnable", "A.Update", "B.Update", "C.Update"}},
  };
  for (const Case& c : cases) {
    Journal journal;
    SceneObject* objects[3];
    Probe* probes[3];
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
      objects[i] = &SceneObject::Create(names[i]);
      probes[i] = &AddProbe(*objects[i], journal);
    }
    // Taken before the new probes have had a frame, so they are not counted yet. The frame adds
    // three and B's leaving takes one away, which gives the `listed + 2` below.
    const size_t listed = runtime().updateListSize();
    Frame();
    if (c.reactivate) {
      objects[1]->SetActive(false);
    } else {
      probes[1]->SetEnabled(false);
    }
    Frame(3);
    EXPECT_EQ(runtime().updateListSize(), listed + 2) << c.name << ": B left the update list";
    journal.clear();
    auto back = [&] {
      if (c.reactivate) {
        objects[1]->SetActive(true);
      } else {
        probes[1]->SetEnabled(true);
      }
    };
    if (!c.actor) {
      back();
    } else {
      probes[c.actor[0] == 'A' ? 0 : 2]->actions["Update"] = [&](Probe&) { back(); };
    }
    Frame();
    // LateUpdate lines are dropped here, so `thisFrame` makes no claim about them; the full order
    // is checked one frame later.
    Journal updates;
    for (const std::string& line : journal)
      if (line.find("LateUpdate") == std::string::npos) updates.push_back(line);
    EXPECT_EQ(updates, c.thisFrame) << c.name;
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (Journal{"A.Update", "B.Update", "C.Update", "A.LateUpdate", "B.LateUpdate",
                                "C.LateUpdate"}))
        << c.name;
    // The probes write to this iteration's local journal, also while being destroyed, so they must
    // go before it does. It also keeps them out of the next case's frames.
    for (SceneObject* o : objects) DestroyImmediate(*o);
    Frame();
  }
}
