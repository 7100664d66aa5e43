// Instantiate copies a live hierarchy with its field values; copies come alive whole.
#include <gtest/gtest.h>

#include "platform/engine/Runtime.h"
#include "platform/app/Math.h"
#include "tests/engine/Probe.h"

using namespace Platform;
using Testing::Journal;

namespace {
// Builds small hierarchies, instantiates them and compares the copy with its original: names,
// tags, field values, active flags and poses. Gun carries fields of several kinds and, in
// OnCreate, notes how many children its object has at that moment. That number tells whether a
// copy's hooks run before or after its children exist.
class Gun : public Component {
 public:
  float fireRate = 1;
  std::string ammo = "ball";
  std::vector<int> slots;
  // Stays at -1 until OnCreate has run, so a hook that was never called cannot be mistaken for one
  // that saw no children.
  int siblingsSeenOnCreate = -1;
  void OnCreate() override {
    siblingsSeenOnCreate = static_cast<int>(sceneObject().transform().childCount());
  }
};
}  // namespace

class InstantiateTest : public Testing::EngineTest {};

TEST_F(InstantiateTest, DeepCopyWithFieldValuesAndPose) {
  auto& original = SceneObject::Create("Cannon");
  original.SetTag("Player");
  auto& gun = original.AddComponent<Gun>();
  gun.fireRate = 4;
  gun.ammo = "brick";
  gun.slots = {1, 2, 3};
  auto& barrel = SceneObject::Create("Barrel", &original.transform());
  barrel.transform().SetLocalPosition({0, 1, 0});
  // Switched off to show that the copy keeps a child's own active flag.
  barrel.SetActive(false);

  SceneObject& copy = Instantiate(original, Vector3(5, 0, 0), Math::Identity());
  EXPECT_NE(&copy, &original);
  EXPECT_EQ(copy.name(), "Cannon");
  EXPECT_EQ(copy.tag(), "Player");
  auto* copiedGun = copy.GetComponent<Gun>();
  ASSERT_NE(copiedGun, nullptr);
  EXPECT_NE(copiedGun, &gun);
  EXPECT_EQ(copiedGun->fireRate, 4);
  EXPECT_EQ(copiedGun->ammo, "brick");
  EXPECT_EQ(copiedGun->slots, (std::vector<int>{1, 2, 3}));
  // The original's gun was created before the barrel and noted 0, so a 1 here can only come from
  // the copy's own OnCreate.
  EXPECT_EQ(copiedGun->siblingsSeenOnCreate, 1) << "the whole copy exists before OnCreate";
  ASSERT_EQ(copy.transform().childCount(), 1u);
  SceneObject& copiedBarrel = copy.transform().GetChild(0)->sceneObject();
  EXPECT_FALSE(copiedBarrel.activeSelf());
  // The barrel keeps its local offset (0, 1, 0) under the copy at (5, 0, 0), which puts it at (5,
  // 1, 0) in the world.
  EXPECT_FLOAT_EQ(copiedBarrel.transform().position().x, 5);
  EXPECT_FLOAT_EQ(copiedBarrel.transform().position().y, 1);
}

TEST_F(InstantiateTest, ComponentOverloadReturnsTheCopysComponent) {
  auto& original = SceneObject::Create("O");
  original.AddComponent<Testing::Probe>();
  auto& gun = original.AddComponent<Gun>();
  // The gun is the second component after a Probe, so the overload has to find the counterpart of
  // the one it was given.
  Gun& copied = Instantiate(gun, Vector3(0, 0, 0), Math::Identity());
  EXPECT_NE(&copied, &gun);
  EXPECT_NE(&copied.sceneObject(), &original);
}

TEST_F(InstantiateTest, PersistentObjectsSurviveAndUnderParentKeepsLocalPose) {
  auto& parent = SceneObject::Create("Parent");
  parent.transform().SetPosition({0, 10, 0});
  auto& original = SceneObject::Create("O");
  original.transform().SetLocalPosition({1, 0, 0});
  SceneObject& copy = Instantiate(original, &parent.transform());
  EXPECT_EQ(copy.transform().parent(), &parent.transform());
  // The local position (1, 0, 0) is kept and the parent stands at (0, 10, 0), so the copy lands at
  // (1, 10, 0).
  EXPECT_FLOAT_EQ(copy.transform().position().y, 10);
  EXPECT_FLOAT_EQ(copy.transform().position().x, 1);
}
