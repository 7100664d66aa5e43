// Templates: copies whose references point into the copy, nested templates with
// overrides at any depth, and the same remapping for copies of live objects.
#include <gtest/gtest.h>

#include "platform/engine/Runtime.h"
#include "platform/app/Math.h"
#include "tests/assets/AssetFixture.h"

using namespace Platform;
using namespace AssetTesting;

namespace {

// A cannon whose root gun points at its barrel's gun, and whose callbacks, records and
// lists of references point at objects of the same file.
const char* kCannon = R"({"objects": [
  {"id": 1, "name": "Cannon", "components": [
    {"type": "Gun", "fireRate": 2, "partner": {"ref": 2, "component": "Gun"}, "barrel": {"ref": 2}},
    {"type": "Everything",
     "stage": {"gun": {"ref": 2, "component": "Gun"}},
     "guns": [{"ref": 2, "component": "Gun"}, {"ref": 1, "component": "Gun"}],
     "object": {"asset": "templates/ball.template.json"},
     "onFire": [{"target": {"ref": 2, "component": "Gun"}, "method": "Fire"}]}]},
  {"id": 2, "name": "Barrel", "parent": 1, "position": [0, 1, 0],
   "components": [{"type": "Gun", "partner": {"ref": 1, "component": "Gun"}}]}
]})";

// A ball with a shell; the cannon-with-ball nests it and overrides values inside it, and
// the scene nests that again and overrides through both levels.
const char* kBall = R"({"objects": [
  {"id": 1, "name": "Ball", "components": [{"type": "Gun", "fireRate": 1}]},
  {"id": 2, "name": "Shell", "parent": 1, "components": [{"type": "BigGun", "calibre": 5}]}
]})";
// Keys beside "template" change the root of the instance, here its name, parent and position. An
// override without "object" also applies to that root, while "object": 2 picks the ball's shell.
// The ref 1 inside the override is counted in this file and means LoadedCannon, not the ball's own
// object 1. The parent [5, 2] puts Spare under the shell of instance 5.
const char* kLoadedCannon = R"({"objects": [
  {"id": 1, "name": "LoadedCannon", "components": [{"type": "Gun", "fireRate": 7}]},
  {"id": 5, "template": "templates/ball.template.json", "parent": 1, "name": "Loaded Ball",
   "position": [0, 0, 3],
   "overrides": [
     {"component": "Gun", "fields": {"fireRate": 4}},
     {"object": 2, "name": "Hard Shell", "component": "BigGun",
      "fields": {"calibre": 6, "partner": {"ref": 1, "component": "Gun"}}}]},
  {"id": 6, "name": "Spare", "parent": [5, 2]}
]})";
// Ids form a path, one step for each nesting level: [3, 5, 2] is instance 3 here, instance 5 in
// the loaded cannon, then object 2 of the ball. The override asks for a Gun although the shell has
// only a BigGun, so it relies on a base type matching.
const char* kArsenal = R"({"objects": [
  {"id": 1, "name": "Arsenal", "components": [
    {"type": "Gun", "partner": {"ref": [3, 5, 2], "component": "BigGun"}}]},
  {"id": 3, "template": "templates/loaded.template.json", "parent": 1,
   "overrides": [{"object": [5, 2], "component": "Gun", "fields": {"fireRate": 9}}]}
]})";

class TemplateTest : public AssetTest {
 protected:
  // The paths must be the ones the templates use to refer to each other, such as
  // templates/ball.template.json.
  void SetUp() override {
    Files({{"templates/cannon.template.json", kCannon},
           {"templates/ball.template.json", kBall},
           {"templates/loaded.template.json", kLoadedCannon},
           {"templates/arsenal.template.json", kArsenal}});
  }
  // Children are taken by position, so the tests depend on the order in which objects are attached
  // to their parent. The index must be below childCount().
  static SceneObject& Child(SceneObject& o, size_t i) {
    return o.transform().GetChild(i)->sceneObject();
  }
};

TEST_F(TemplateTest, ReferencesInsideACopyPointIntoThatCopy) {
  ObjectTemplate* cannon = db().LoadTemplate("templates/cannon.template.json");
  ASSERT_NE(cannon, nullptr) << db().errors().front().Message();
  // Loading the ball by path must give the very template that the cannon's asset reference points
  // at, because the addresses are compared below.
  ObjectTemplate* ball = db().LoadTemplate("templates/ball.template.json");

  SceneObject& a = Instantiate(*cannon);
  SceneObject& b = Instantiate(*cannon, Vector3(5, 0, 0), Math::Identity());
  // Both copies exist before either is checked, so a reference that led into the other copy would
  // be caught.
  for (SceneObject* copy : {&a, &b}) {
    SCOPED_TRACE(copy == &a ? "first copy" : "second copy");
    Gun* root = copy->GetComponent<Gun>();
    Gun* barrel = Child(*copy, 0).GetComponent<Gun>();
    auto* all = copy->GetComponent<Everything>();
    ASSERT_TRUE(root && barrel && all);
    EXPECT_EQ(root->partner.get(), barrel);
    // OnCreate stores the partner it sees at that moment. If remapping ran later, this would hold
    // the prototype's barrel gun or null even though partner itself ends up right.
    EXPECT_EQ(root->partnerOnCreate, barrel) << "remapped before the copy comes alive";
    EXPECT_EQ(root->barrel.get(), &barrel->sceneObject());
    EXPECT_EQ(barrel->partner.get(), root);
    EXPECT_EQ(all->stage.gun.get(), barrel);
    ASSERT_EQ(all->guns.size(), 2u);
    EXPECT_EQ(all->guns[0].get(), barrel);
    EXPECT_EQ(all->guns[1].get(), root);
    EXPECT_EQ(all->object.get(), &ball->root()) << "references outside the copy stay";
    all->onFire.Invoke();
    // Each copy invokes its own callback once. A callback still bound to the prototype would leave
    // this at 0 and raise the prototype's count, which is checked after the loop.
    EXPECT_EQ(barrel->shots, 1) << "a bound callback calls the copy's method";
  }
  Gun* prototype = cannon->root().GetComponent<Gun>();
  EXPECT_EQ(prototype->partner.get(), Child(cannon->root(), 0).GetComponent<Gun>());
  EXPECT_EQ(Child(cannon->root(), 0).GetComponent<Gun>()->shots, 0);
  EXPECT_FALSE(cannon->root().activeInHierarchy()) << "the prototype never comes alive";
  // The partner is set on the prototype, so null here means that its OnCreate has not run.
  EXPECT_EQ(prototype->partnerOnCreate, nullptr);
  // The barrel sits at (0, 1, 0) under a root placed at (5, 0, 0), so its world x is 5.
  EXPECT_FLOAT_EQ(Child(b, 0).transform().position().x, 5);
}

// Builds the objects in code instead of from a file, to show that remapping does not depend on
// templates.
TEST_F(TemplateTest, CopiesOfLiveObjectsAreRemappedToo) {
  SceneObject& root = SceneObject::Create("Live");
  Gun& gun = root.AddComponent<Gun>();
  SceneObject& child = SceneObject::Create("Child", &root.transform());
  Gun& childGun = child.AddComponent<Gun>();
  gun.partner = &childGun;
  gun.barrel = &child;
  // Not a child of root, so it is not part of what gets copied, and the copy must go on pointing
  // at this same object.
  SceneObject& outsider = SceneObject::Create("Outsider");
  childGun.barrel = &outsider;

  SceneObject& copy = Instantiate(root);
  Gun* copiedGun = copy.GetComponent<Gun>();
  Gun* copiedChildGun = Child(copy, 0).GetComponent<Gun>();
  EXPECT_EQ(copiedGun->partner.get(), copiedChildGun);
  EXPECT_EQ(copiedGun->partnerOnCreate, copiedChildGun);
  EXPECT_EQ(copiedGun->barrel.get(), &Child(copy, 0));
  EXPECT_EQ(copiedChildGun->barrel.get(), &outsider);
  // Remapping has to write to the copy alone; here the source is live and would visibly lose its
  // own partner.
  EXPECT_EQ(gun.partner.get(), &childGun) << "the original is untouched";
}

TEST_F(TemplateTest, OverridesReachIntoNestedTemplatesAtEveryLevel) {
  ObjectTemplate* arsenal = db().LoadTemplate("templates/arsenal.template.json");
  ASSERT_NE(arsenal, nullptr) << db().errors().front().Message();
  SceneObject& copy = Instantiate(*arsenal);

  SceneObject& loaded = Child(copy, 0);  // instance 3 of the loaded cannon
  SceneObject& ball = Child(loaded, 0);  // its instance 5 of the ball
  SceneObject& shell = Child(ball, 0);   // the ball's object 2
  // Instance 3 gives no name of its own, unlike instance 5, which renames the ball.
  EXPECT_EQ(loaded.name(), "LoadedCannon") << "an instance keeps the template's name";
  EXPECT_EQ(ball.name(), "Loaded Ball");
  EXPECT_FLOAT_EQ(ball.transform().localPosition().z, 3);
  EXPECT_EQ(shell.name(), "Hard Shell");
  // The ball says 1 and the loaded cannon overrides it with 4. The arsenal's 9 is aimed at the
  // shell and must not land here.
  EXPECT_FLOAT_EQ(ball.GetComponent<Gun>()->fireRate, 4);
  auto* big = shell.GetComponent<BigGun>();
  ASSERT_NE(big, nullptr);
  // Set by the inner override and left alone by the outer one, which names only fireRate.
  // Overrides merge field by field instead of replacing the component.
  EXPECT_EQ(big->calibre, 6);
  EXPECT_FLOAT_EQ(big->fireRate, 9) << "the outermost override wins";
  EXPECT_EQ(big->partner.get(), loaded.GetComponent<Gun>())
      << "an override's reference names an object of the overriding file";
  EXPECT_EQ(copy.GetComponent<Gun>()->partner.get(), big) << "a path of ids into instances";
  // Asserted first because Child(shell, 0) needs a child to be there.
  ASSERT_EQ(shell.transform().childCount(), 1u);
  EXPECT_EQ(Child(shell, 0).name(), "Spare") << "an object added under a nested object";

  // The templates themselves keep their own values.
  ObjectTemplate* plain = db().LoadTemplate("templates/ball.template.json");
  // Values written into the shared ball template while nesting it would show here as 4, 6 and
  // "Hard Shell".
  EXPECT_FLOAT_EQ(plain->root().GetComponent<Gun>()->fireRate, 1);
  EXPECT_EQ(Child(plain->root(), 0).GetComponent<BigGun>()->calibre, 5);
  EXPECT_EQ(Child(plain->root(), 0).name(), "Shell");
}

}  // namespace
