// Lookups by type answer what dynamic_cast answers, also when the answer is remembered from
// an earlier question about the same class; and the update passes call the hooks a class
// overrides, every frame, and never the empty base ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Runtime.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

struct Steerable {
  virtual ~Steerable() = default;
  virtual int Lane() const = 0;
};
class Vehicle : public Component {};
class Truck : public Vehicle, public Steerable {
 public:
  int Lane() const override { return 2; }
};
class Crate : public Component {};
class SteerableCrate : public Crate, public Steerable {
 public:
  int Lane() const override { return 1; }
};

class ComponentLookupTest : public Testing::EngineTest {};

template <class T>
std::vector<T*> ByDynamicCast(const SceneObject& object) {
  std::vector<T*> out;
  for (const auto& c : object.components())
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

TEST_F(ComponentLookupTest, AnswersAsDynamicCastDoesForEveryClassAskedTwice) {
  SceneObject& a = SceneObject::Create("A");
  a.AddComponent<Crate>();
  a.AddComponent<Truck>();
  a.AddComponent<SteerableCrate>();
  SceneObject& b = SceneObject::Create("B");
  b.AddComponent<Vehicle>();
  b.AddComponent<Crate>();
  for (int round = 0; round < 2; ++round) {
    for (const SceneObject* o : {&a, &b}) {
      const std::string where = o->name() + ", round " + std::to_string(round);
      EXPECT_EQ(o->GetComponents<Vehicle>(), ByDynamicCast<Vehicle>(*o)) << where;
      EXPECT_EQ(o->GetComponents<Truck>(), ByDynamicCast<Truck>(*o)) << where;
      EXPECT_EQ(o->GetComponents<Crate>(), ByDynamicCast<Crate>(*o)) << where;
      EXPECT_EQ(o->GetComponents<Steerable>(), ByDynamicCast<Steerable>(*o)) << where;
      EXPECT_EQ(o->GetComponents<Component>().size(), o->components().size()) << where;
    }
  }
  // An interface reached sideways points at the right part of the object.
  std::vector<int> lanes;
  for (Steerable* s : FindObjectsOfType<Steerable>()) lanes.push_back(s->Lane());
  EXPECT_EQ(lanes, (std::vector<int>{2, 1}));
}

int gUpdates = 0, gLateUpdates = 0;
class UpdatesOnly : public Component {
 public:
  void Update() override { ++gUpdates; }
};
class LateOnly : public Component {
 public:
  void LateUpdate() override { ++gLateUpdates; }
};
class Quiet : public Component {};

TEST_F(ComponentLookupTest, OverriddenHooksRunEveryFrameAcrossDisableAndEnable) {
  gUpdates = gLateUpdates = 0;
  SceneObject& o = SceneObject::Create("O");
  auto& quiet = o.AddComponent<Quiet>();
  auto& updates = o.AddComponent<UpdatesOnly>();
  auto& late = o.AddComponent<LateOnly>();
  Frame(3);
  EXPECT_EQ(gUpdates, 3);
  EXPECT_EQ(gLateUpdates, 3);
  for (Component* c : std::vector<Component*>{&quiet, &updates, &late}) c->SetEnabled(false);
  Frame(2);
  EXPECT_EQ(gUpdates, 3);
  EXPECT_EQ(gLateUpdates, 3);
  for (Component* c : std::vector<Component*>{&quiet, &updates, &late}) c->SetEnabled(true);
  o.SetActive(false);
  o.SetActive(true);
  Frame(2);
  EXPECT_EQ(gUpdates, 5);
  EXPECT_EQ(gLateUpdates, 5);
  // The quiet one, its hooks being the base ones, no longer takes a place in the list.
  const size_t listed = runtime().updateListSize();
  o.AddComponent<Quiet>();
  Frame(2);
  EXPECT_EQ(runtime().updateListSize(), listed);
}

}  // namespace
