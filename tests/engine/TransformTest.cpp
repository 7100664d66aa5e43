// World/local conversions under rotated and scaled parents, and reparenting.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Runtime.h"
#include "platform/app/Math.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {
// Checks transform arithmetic on a three-level chain, GP over P over C, comparing vectors within a
// small tolerance because rotations leave rounding errors. The fixture gives GP and P known poses
// and leaves C at its defaults, and the tests then move, turn or reparent C and compare the
// results with values worked out by hand or saved beforehand.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

class TransformTest : public Testing::EngineTest {
 protected:
  // A grandparent rotated and uniformly scaled, a parent offset and rotated again.
  void SetUp() override {
    gp = &SceneObject::Create("GP");
    gp->transform().SetLocalPosition({10, 0, 0});
    gp->transform().SetLocalRotation(Math::Euler(0, 90, 0));
    gp->transform().SetLocalScale({2, 2, 2});
    p = &SceneObject::Create("P", &gp->transform());
    p->transform().SetLocalPosition({0, 0, 1});
    p->transform().SetLocalRotation(Math::Euler(0, 0, 90));
    c = &SceneObject::Create("C", &p->transform());
  }
  SceneObject *gp = nullptr, *p = nullptr, *c = nullptr;
};

TEST_F(TransformTest, WorldPoseFollowsTheChain) {
  // GP yaws 90: its +z points to world +x, scaled by 2; P sits 1 unit along it.
  ExpectNear(p->transform().position(), {12, 0, 0});
  c->transform().SetLocalPosition({1, 0, 0});
  // P rolls 90 (its +x is GP's +y = world +y), scale 2.
  ExpectNear(c->transform().position(), {12, 2, 0});
  ExpectNear(c->transform().lossyScale(), {2, 2, 2});
  // P's roll turns about z and leaves the forward axis alone, so only GP's yaw counts.
  ExpectNear(c->transform().forward(), {1, 0, 0});
}

TEST_F(TransformTest, WorldAndLocalRoundTrip) {
  const Vector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-5, 0.5f, 7}};
  for (const auto& w : points) {
    // The setter has to undo the whole chain. For world (0, 0, 0), GP's offset, yaw and scale give
    // (0, 0, -5), and P's offset then makes the local position (0, 0, -6).
    c->transform().SetPosition(w);
    ExpectNear(c->transform().position(), w);
    ExpectNear(p->transform().TransformPoint(p->transform().InverseTransformPoint(w)), w);
  }
  Quaternion q = Math::Euler(30, 40, 50);
  c->transform().SetRotation(q);
  // The angle between the rotations is compared and not their components, since q and -q describe
  // the same rotation.
  EXPECT_LT(Math::Angle(c->transform().rotation(), q), 1e-2f);
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalPose) {
  c->transform().SetLocalPosition({1, 1, 1});
  // Local (1, 1, 1) becomes (-1, 1, 1) by P's roll, (-1, 1, 2) with its offset, (-2, 2, 4) by the
  // scale and (4, 2, 2) by the yaw, which puts C at (14, 2, 2).
  Vector3 world = c->transform().position();
  Quaternion worldRot = c->transform().rotation();
  c->transform().SetParent(nullptr, true);
  ExpectNear(c->transform().position(), world);
  // Without a parent, C must carry the scale of 2 itself to keep its size.
  ExpectNear(c->transform().localScale(), {2, 2, 2});
  EXPECT_LT(Math::Angle(c->transform().rotation(), worldRot), 1e-2f);

  c->transform().SetParent(&p->transform(), false);
  // The numbers (14, 2, 2) are now read in P's space, so C lands at world (16, 28, 4).
  ExpectNear(c->transform().localPosition(), world);  // local kept: the world pose moves
  EXPECT_EQ(c->transform().parent(), &p->transform());
  EXPECT_EQ(p->transform().childCount(), 1u);
}

TEST_F(TransformTest, RefusesCycles) {
  // C is a descendant of GP, so this would close a loop; the call returns false, changes nothing
  // and logs one error.
  EXPECT_FALSE(gp->transform().SetParent(&c->transform()));
  EXPECT_EQ(gp->transform().parent(), nullptr);
  EXPECT_EQ(log->Count(LogLevel::Error), 1u);
}

TEST_F(TransformTest, TranslateMovesAlongOwnAxes) {
  auto& o = SceneObject::Create("O");
  o.transform().SetRotation(Math::Euler(0, 90, 0));
  // The default space is the object's own, and after the yaw its +z points to world +x.
  o.transform().Translate({0, 0, 2});
  ExpectNear(o.transform().position(), {2, 0, 0});
  o.transform().Translate({0, 0, 2}, Space::World);
  ExpectNear(o.transform().position(), {2, 0, 2});
}

TEST_F(TransformTest, FindByPath) {
  // The path starts below the object searched from, so GP itself is not named.
  EXPECT_EQ(gp->transform().Find("P/C"), &c->transform());
  // P exists but X does not, and a path matched only in part yields null.
  EXPECT_EQ(gp->transform().Find("P/X"), nullptr);
}

// The change journal lists each changed transform once, in the order of first change,
// leaves out the ones whose objects were destroyed and released since, and is empty once
// taken.
TEST_F(TransformTest, TheChangeJournalListsEachChangedTransformOnce) {
  std::vector<Transform*> taken;
  Transform::TakeJournal(taken);
  SceneObject& gone = SceneObject::Create("Gone");
  c->transform().SetLocalPosition({1, 0, 0});
  gone.transform().SetLocalScale({2, 2, 2});
  gp->transform().SetLocalRotation(Math::Euler(0, 10, 0));
  c->transform().SetLocalPosition({2, 0, 0});
  p->SetLayer(3);
  DestroyImmediate(gone);
  runtime().TickFixed();  // releases the memory of what was destroyed
  Transform::TakeJournal(taken);
  const std::vector<Transform*> expected = {&c->transform(), &gp->transform(), &p->transform()};
  EXPECT_EQ(taken, expected);
  Transform::TakeJournal(taken);
  EXPECT_TRUE(taken.empty());
}

// Taking many children and roots out (in one frame, and immediately with reads of
// positions in between) leaves the others in their order for every way of reading it.
TEST_F(TransformTest, RemovalsKeepTheOrderOfTheRemainingChildrenAndRoots) {
  std::vector<SceneObject*> children, roots;
  for (int i = 0; i < 60; ++i) {
    children.push_back(&SceneObject::Create("c" + std::to_string(i), &c->transform()));
    roots.push_back(&SceneObject::Create("r" + std::to_string(i)));
  }
  for (int i = 0; i < 60; ++i) {
    if (i % 3 != 0) Destroy(*children[static_cast<size_t>(i)]);
    if (i % 2 == 0) Destroy(*roots[static_cast<size_t>(i)]);
  }
  runtime().TickFixed();
  for (int i = 3; i < 60; i += 12) {
    DestroyImmediate(*children[static_cast<size_t>(i)]);
    EXPECT_EQ(c->transform().GetChild(1)->sceneObject().name(), "c6");
    EXPECT_EQ(c->transform().GetChild(c->transform().childCount() - 1)->sceneObject().name(), "c57");
  }
  std::vector<std::string> expected;
  for (int i = 0; i < 60; i += 3)
    if ((i - 3) % 12 != 0) expected.push_back("c" + std::to_string(i));
  auto names = [&] {
    std::vector<std::string> walked, indexed;
    for (const auto& child : c->children()) walked.push_back(child->name());
    for (size_t k = 0; k < c->transform().childCount(); ++k) {
      Transform* t = c->transform().GetChild(k);
      indexed.push_back(t->sceneObject().name());
      EXPECT_EQ(t->GetSiblingIndex(), static_cast<int>(k));
    }
    EXPECT_EQ(walked, indexed);
    return walked;
  };
  EXPECT_EQ(names(), expected);
  c->transform().GetChild(4)->SetSiblingIndex(0);
  std::rotate(expected.begin(), expected.begin() + 4, expected.begin() + 5);
  EXPECT_EQ(names(), expected);

  std::vector<std::string> rootNames, expectedRoots;
  for (SceneObject* root : runtime().LiveRootObjects())
    if (root->name()[0] == 'r') rootNames.push_back(root->name());
  for (int i = 1; i < 60; i += 2) expectedRoots.push_back("r" + std::to_string(i));
  EXPECT_EQ(rootNames, expectedRoots);
}
