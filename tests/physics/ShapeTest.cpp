// Collider volumes: oriented boxes and lossy scale decide contacts, and the broadphase
// finds exactly the pairs an all-pairs check finds in a busy, moving scene.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/app/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Shapes.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

class ShapeTest : public Testing::EngineTest {};

TEST_F(ShapeTest, TurnedAndScaledBoxesTouchWhereTheirVolumesDo) {
  struct Case {
    const char* name;
    Quaternion boxRotation;
    Vector3 parentScale;
    Vector3 spherePosition;
    bool touching;
  };
  const float d = 0.85f;  // on the diagonal: inside the bounds of a box turned 45°,
                          // outside the box itself
  const Case cases[] = {
      {"axis-aligned corner", Math::Identity(), {1, 1, 1}, {d, 0, d}, true},
      {"turned 45 degrees, corner gap", Math::Euler(0, 45, 0), {1, 1, 1}, {0.75f, 0, 0.75f}, false},
      {"turned 45 degrees, tip", Math::Euler(0, 45, 0), {1, 1, 1}, {1.1f, 0, 0}, true},
      {"parent scale doubles the box", Math::Identity(), {2, 2, 2}, {1.4f, 0, 0}, true},
      {"parent scale halves it", Math::Identity(), {0.5f, 0.5f, 0.5f}, {0.9f, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SceneObject& holder = SceneObject::Create("Holder");
    holder.transform().SetLocalScale(c.parentScale);
    SceneObject& box = SceneObject::Create("Box", &holder.transform());
    box.transform().SetLocalRotation(c.boxRotation);
    Collider& boxCollider = box.AddComponent<BoxCollider>(Vector3(1, 1, 1), true);
    SceneObject& ball = SceneObject::Create("Ball");
    ball.transform().SetPosition(c.spherePosition);
    Collider& ballCollider = ball.AddComponent<SphereCollider>(0.5f);
    ball.AddComponent<Rigidbody>();
    Frame();
    EXPECT_EQ(PhysicsWorld::Current().AreTouching(boxCollider, ballCollider), c.touching) << c.name;
    DestroyImmediate(holder);
    DestroyImmediate(ball);
  }
}

TEST_F(ShapeTest, BoxPairsAreTestedAsOrientedBoxes) {
  // Two thin planks crossing like an X, and the same planks moved apart along one of them
  // so that only their bounds still overlap.
  SceneObject& a = SceneObject::Create("A");
  a.transform().SetRotation(Math::Euler(0, 45, 0));
  Collider& ca = a.AddComponent<BoxCollider>(Vector3(4, 1, 0.2f), true);
  a.AddComponent<Rigidbody>();
  SceneObject& b = SceneObject::Create("B");
  b.transform().SetRotation(Math::Euler(0, -45, 0));
  Collider& cb = b.AddComponent<BoxCollider>(Vector3(4, 1, 0.2f));
  Frame();
  EXPECT_TRUE(PhysicsWorld::Current().AreTouching(ca, cb));
  b.transform().SetPosition(Math::Euler(0, 45, 0) * Vector3(2.2f, 0, 0));
  Frame();
  EXPECT_FALSE(PhysicsWorld::Current().AreTouching(ca, cb));
}

TEST_F(ShapeTest, BroadphaseFindsWhatAnAllPairsCheckFinds) {
  // A track-like scene: long along z, a floor that spans it, boxes and spheres of mixed
  // sizes, some with bodies that wander every frame.
  struct Item {
    SceneObject* object;
    Collider* collider;
    bool body;
  };
  std::vector<Item> items;
  SceneObject& floor = SceneObject::Create("Floor");
  floor.transform().SetPosition({0, -0.5f, 50});
  items.push_back({&floor, &floor.AddComponent<BoxCollider>(Vector3(10, 1, 110), true), false});
  for (int i = 0; i < 300; ++i) {
    SceneObject& o = SceneObject::Create("Item");
    o.transform().SetPosition(
        {Random::Range(-5.0f, 5.0f), Random::Range(0.0f, 2.0f), Random::Range(0.0f, 100.0f)});
    o.transform().SetRotation(Math::Euler(0, Random::Range(0.0f, 90.0f), 0));
    Collider* c =
        Random::Range(0, 2) == 0
            ? static_cast<Collider*>(&o.AddComponent<SphereCollider>(Random::Range(0.2f, 1.0f)))
            : &o.AddComponent<BoxCollider>(
                  Vector3(Random::Range(0.2f, 2.0f), 1, Random::Range(0.2f, 2.0f)));
    c->SetIsTrigger(Random::Range(0, 2) == 0);
    bool body = Random::Range(0, 4) == 0;
    if (body) o.AddComponent<Rigidbody>(true);
    items.push_back({&o, c, body});
  }
  std::vector<std::pair<Collider*, Collider*>> eligible;
  for (size_t i = 0; i < items.size(); ++i)
    for (size_t j = i + 1; j < items.size(); ++j)
      if ((items[i].collider->isTrigger() || items[j].collider->isTrigger()) &&
          (items[i].body || items[j].body))
        eligible.emplace_back(items[i].collider, items[j].collider);

  PhysicsWorld& world = PhysicsWorld::Current();
  for (int frame = 0; frame < 20; ++frame) {
    for (Item& item : items)
      if (item.body)
        item.object->transform().Translate(
            {Random::Range(-0.3f, 0.3f), 0, Random::Range(-1.5f, 1.5f)}, Space::World);
    Frame();
    // The all-pairs answer: every eligible pair's volumes rebuilt from the transforms
    // and tested directly.
    size_t brute = 0;
    for (auto& [a, b] : eligible) {
      auto volume = [](Collider* c) {
        Shapes::Volume v;
        Transform& t = c->transform();
        Vector3 s = t.lossyScale();
        v.center = t.position() + t.rotation() * (s * c->center());
        if (auto* box = dynamic_cast<BoxCollider*>(c)) {
          v.box = true;
          v.half = glm::abs(s * box->size()) * 0.5f;
          glm::mat3 m = glm::mat3_cast(t.rotation());
          v.axis[0] = m[0];
          v.axis[1] = m[1];
          v.axis[2] = m[2];
        } else {
          v.box = false;
          v.radius = static_cast<SphereCollider*>(c)->radius() *
                     std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
        }
        Shapes::UpdateBounds(v);
        return v;
      };
      bool touching = Shapes::Overlap(volume(a), volume(b));
      brute += touching ? 1 : 0;
      EXPECT_EQ(world.AreTouching(*a, *b), touching) << "frame " << frame;
    }
    EXPECT_EQ(world.pairCount(), brute) << "frame " << frame;
    EXPECT_GT(brute, 20u);  // the scene is busy enough to mean something
  }
}

}  // namespace
