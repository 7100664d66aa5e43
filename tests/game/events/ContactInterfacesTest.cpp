// Contact interfaces are found on the touching collider's own scene object only: a parent
// or child that implements one never receives the contact, and one component may carry
// several of them.
#include <gtest/gtest.h>

#include <string>

#include "game/events/ContactInterfaces.h"
#include "game/events/ICollectible.h"
#include "game/events/ICollideable.h"
#include "game/events/IHittable.h"
#include "game/events/IInteractable.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Talvo::Game;
namespace Contacts = Talvo::Game::ContactInterfaces;

class Statue final : public Platform::Component,
                     public IInteractable,
                     public ICollideable,
                     public IHittable {
 public:
  void Interact() override {}
  void Collide() override {}
  void OnHit(int) override {}
};

class Pickup final : public Platform::Component, public ICollectible {
 public:
  void OnCollected() override {}
};

class ContactInterfacesTest : public Testing::EngineTest {};

TEST_F(ContactInterfacesTest, OnlyTheTouchingObjectsOwnComponentsCount) {
  auto& parent = Platform::SceneObject::Create("Parent");
  auto& parentStatue = parent.AddComponent<Statue>();
  auto& child = Platform::SceneObject::Create("Child", &parent.transform());
  auto& childCollider = child.AddComponent<Platform::BoxCollider>();
  auto& grandchild = Platform::SceneObject::Create("Grandchild", &child.transform());
  grandchild.AddComponent<Pickup>();

  // The child's collider touches: neither the parent's statue nor the grandchild's pickup.
  EXPECT_EQ(Contacts::Find<IInteractable>(childCollider), nullptr);
  EXPECT_EQ(Contacts::Find<ICollectible>(childCollider), nullptr);
  EXPECT_EQ(Contacts::Find<IHittable>(child), nullptr);

  // A collider on the parent finds the parent's statue, through each of its interfaces.
  auto& parentCollider = parent.AddComponent<Platform::BoxCollider>();
  EXPECT_EQ(Contacts::Find<IInteractable>(parentCollider), &parentStatue);
  EXPECT_EQ(Contacts::Find<ICollideable>(parentCollider), &parentStatue);
  EXPECT_EQ(Contacts::Find<IHittable>(parentCollider), &parentStatue);
  EXPECT_EQ(Contacts::Find<ICollectible>(parentCollider), nullptr);
}

}  // namespace
