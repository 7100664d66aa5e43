// Trigger contacts: which pairs report, enter and leave on both sides, silent ends when a
// collider is disabled or destroyed, and what handlers may do while they are told.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/engine/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Shapes.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

// Writes "<self>.enter(<other>)" / "<self>.leave(<other>)" into a journal.
class Listener : public Component {
 public:
  Listener(Testing::Journal* j, std::string l) : journal(j), label(std::move(l)) {}
  // Borrowed from the fixture, not owned; every listener of a test writes to the same journal, so
  // the order of calls across objects can be compared.
  Testing::Journal* journal;
  // Kept apart from the object's name so that two listeners on one object can be told apart, as
  // Hull.1 and Hull.2 are.
  std::string label;
  // Optional. It runs after the entry is written, so a handler that throws still leaves its line
  // in the journal.
  std::function<void(Collider&)> onEnter;
  void OnTriggerEnter(Collider& other) override {
    journal->push_back(label + ".enter(" + other.name() + ")");
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(Collider& other) override {
    journal->push_back(label + ".leave(" + other.name() + ")");
  }
};

class TriggerTest : public Testing::EngineTest {
 protected:
  // Brace lists fill this in order: {true, false} is a trigger without a body.
  struct Setup {
    bool trigger;
    bool body;
  };
  // Either shape is 1 across and reaches 0.5 from its centre, which is what the distances in the
  // tests are worked out from. The listener's label is the object's name.
  SceneObject& Make(const char* name, Vector3 position, Setup setup, bool sphere = false) {
    SceneObject& o = SceneObject::Create(name);
    o.transform().SetPosition(position);
    if (sphere) {
      o.AddComponent<SphereCollider>(0.5f, setup.trigger);
    } else {
      o.AddComponent<BoxCollider>(Vector3(1, 1, 1), setup.trigger);
    }
    if (setup.body) o.AddComponent<Rigidbody>(true);
    o.AddComponent<Listener>(&journal, name);
    return o;
  }
  Testing::Journal journal;
};

TEST_F(TriggerTest, PairsReportWhenOneIsATriggerAndOneHasARigidBody) {
  struct Case {
    Setup a, b;
    bool reports;
  };
  const Case cases[] = {
      {{true, false}, {false, false}, false},  // no rigid body at all
      {{true, true}, {false, false}, true},    // trigger with a body meets a solid
      {{true, false}, {false, true}, true},    // solid with a body enters a trigger
      {{true, false}, {true, true}, true},    {{true, true}, {true, true}, true},
      {{false, true}, {false, true}, false},  // two solids: no trigger involved
      {{false, true}, {false, false}, false},
  };
  for (const Case& c : cases) {
    journal.clear();
    SceneObject& a = Make("A", {0, 0, 0}, c.a);
    // The sphere starts at x 4.5 and the box ends at 0.5, so the first frame passes without
    // contact and a later enter can only come from the move.
    SceneObject& b = Make("B", {5, 0, 0}, c.b, /*sphere=*/true);
    Frame();
    // The sphere now begins at 0.9 - 0.5 = 0.4, which is 0.1 inside the box face at 0.5.
    b.transform().SetPosition({0.9f, 0, 0});  // the sphere's edge pokes into the box
    Frame();
    b.transform().SetPosition({5, 0, 0});
    Frame();
    // Stays empty for pairs that must not report, so the comparison below also proves their
    // silence.
    std::vector<std::string> expected;
    if (c.reports) expected = {"A.enter(B)", "B.enter(A)", "A.leave(B)", "B.leave(A)"};
    EXPECT_EQ(journal, expected) << "A trigger=" << c.a.trigger << " body=" << c.a.body
                                 << ", B trigger=" << c.b.trigger << " body=" << c.b.body;
    DestroyImmediate(a);
    DestroyImmediate(b);
  }
}

TEST_F(TriggerTest, ContactsEndSilentlyWhenAColliderGoesAndBeginAgainWhenItReturns) {
  struct Case {
    const char* name;
    std::function<void(SceneObject& coin)> end;
    std::function<void(SceneObject& coin)> restore;  // null: the coin is gone for good
  };
  const Case cases[] = {
      {"collider disabled", [](SceneObject& c) { c.GetComponent<Collider>()->SetEnabled(false); },
       [](SceneObject& c) { c.GetComponent<Collider>()->SetEnabled(true); }},
      {"object deactivated", [](SceneObject& c) { c.SetActive(false); },
       [](SceneObject& c) { c.SetActive(true); }},
      {"object destroyed", [](SceneObject& c) { Destroy(c); }, nullptr},
      {"collider destroyed immediately",
       [](SceneObject& c) { DestroyImmediate(c.GetComponent<Collider>()); }, nullptr},
  };
  for (const Case& c : cases) {
    journal.clear();
    SceneObject& player = Make("Player", {0, 0, 0}, {true, true});
    // The player spans z -0.5 to 0.5 and the coin 0 to 1, so they overlap from the start and the
    // first frame reports the enter.
    SceneObject& coin = Make("Coin", {0, 0, 0.5f}, {true, false});
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"Player.enter(Coin)", "Coin.enter(Player)"}))
        << c.name;
    c.end(coin);
    // Two frames, so that a leave delivered one step late would show up as well.
    Frame(2);
    EXPECT_EQ(journal.size(), 2u) << c.name << ": no leave is reported";
    // The pair must be forgotten, not just kept quiet; otherwise the restored coin would not count
    // as a new contact.
    EXPECT_EQ(PhysicsWorld::Current().pairCount(), 0u) << c.name;
    // Only a restorable coin is used again and cleaned up here. After Destroy the reference must
    // not be touched.
    if (c.restore) {
      c.restore(coin);
      Frame();
      // The journal was not cleared, so the first two entries are the old contact and the last two
      // the new one.
      EXPECT_EQ(journal, (std::vector<std::string>{"Player.enter(Coin)", "Coin.enter(Player)",
                                                   "Player.enter(Coin)", "Coin.enter(Player)"}))
          << c.name;
      DestroyImmediate(coin);
    }
    DestroyImmediate(player);
  }
}

// Unlike the silent endings above, both colliders stay enabled and in place here; only the pair's
// right to report is lost, and that is told to both sides.
TEST_F(TriggerTest, APairThatStopsQualifyingWhileBothStayEndsWithALeave) {
  SceneObject& player = Make("Player", {0, 0, 0}, {true, true});
  // The coin is a solid without a body, so the player supplies both the trigger and the body that
  // the pair needs.
  Make("Coin", {0, 0, 0.5f}, {false, false});
  Frame();
  DestroyImmediate(player.GetComponent<Rigidbody>());  // neither side has a body now
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"Player.enter(Coin)", "Coin.enter(Player)",
                                               "Player.leave(Coin)", "Coin.leave(Player)"}));
}

TEST_F(TriggerTest, EveryComponentOfBothObjectsAndOfTheBodyAboveHears) {
  SceneObject& vehicle = SceneObject::Create("Vehicle");
  vehicle.AddComponent<Rigidbody>(true);
  vehicle.AddComponent<Listener>(&journal, "Vehicle");
  // The collider sits on the child and the body on the parent, so the vehicle hears of contacts
  // although it has no collider itself.
  SceneObject& hull = SceneObject::Create("Hull", &vehicle.transform());
  hull.AddComponent<BoxCollider>(Vector3(1, 1, 1), true);
  hull.AddComponent<Listener>(&journal, "Hull.1");
  Listener& sleeping = hull.AddComponent<Listener>(&journal, "Hull.2");
  sleeping.SetEnabled(false);  // disabled components are told too
  SceneObject& gate = Make("Gate", {0, 0, 3}, {false, false});
  Frame();
  EXPECT_TRUE(journal.empty());
  // Moving the parent carries the hull along: it now spans z 1.7 to 2.7 and the gate starts at
  // 2.5. Before the move the gap was 2.
  vehicle.transform().SetPosition({0, 0, 2.2f});
  Frame();
  // The hull's listeners come first in the order they were added, then the body's object, then the
  // other side. The gate is told of the collider's object, Hull, not of Vehicle.
  EXPECT_EQ(journal, (std::vector<std::string>{"Hull.1.enter(Gate)", "Hull.2.enter(Gate)",
                                               "Vehicle.enter(Gate)", "Gate.enter(Hull)"}));
  (void)gate;
}

TEST_F(TriggerTest, HandlersMayDisableDestroyOrThrowWhileContactsAreDelivered) {
  // The ball spans z -0.5 to 0.5, the statue starts at 0.3 and the tower ends at -0.3, so both
  // contacts begin in the same step.
  SceneObject& ball = Make("Ball", {0, 0, 0}, {true, true}, true);
  SceneObject& statue = Make("Statue", {0, 0, 0.8f}, {false, false});
  SceneObject& tower = Make("Tower", {0, 0, -0.8f}, {false, false});
  Listener& ballListener = *ball.GetComponent<Listener>();
  // The ball's first hit switches its own collider off, as a thrown ball does...
  ballListener.onEnter = [&](Collider&) { ball.GetComponent<Collider>()->SetEnabled(false); };
  // ...and the statue's handler fails.
  statue.GetComponent<Listener>()->onEnter = [](Collider&) { throw std::runtime_error("cracked"); };
  Frame();
  // The first contact is delivered on both sides; the second contact of the now disabled
  // ball is dropped.
  ASSERT_GE(journal.size(), 2u);
  EXPECT_EQ(journal.size(), 2u) << journal.back();
  // The statue's contact has to come first for this to pass, as the tower's handler does not
  // throw. The exception ends up in the log and does not escape from Frame.
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Failed to run OnTriggerEnter on 'Statue': cracked."));
  EXPECT_EQ(PhysicsWorld::Current().pairCount(), 0u);
  (void)tower;
}

TEST_F(TriggerTest, ReparentingUnderABodyMakesAColliderReport) {
  // The cart's own box ends at x 0.5 and the zone begins at 9.5, so whatever the cart hears comes
  // from the brick.
  SceneObject& cart = Make("Cart", {0, 0, 0}, {false, true});
  SceneObject& brick = SceneObject::Create("Brick");
  brick.transform().SetPosition({10, 0, 0});
  brick.AddComponent<BoxCollider>(Vector3(1, 1, 1), true);
  brick.AddComponent<Listener>(&journal, "Brick");
  SceneObject& zone = Make("Zone", {10, 0, 0.6f}, {true, false});
  Frame();
  EXPECT_TRUE(journal.empty());  // neither has a body
  // The cart is at the origin, so the brick stays at x 10, still overlapping the zone by 0.4 in z.
  // What changes is that it now has a body above it.
  brick.transform().SetParent(&cart.transform(), true);
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"Brick.enter(Zone)", "Cart.enter(Zone)",
                                               "Zone.enter(Brick)"}));
  (void)zone;
}

// The pair list must hold the pairs a test of every pair finds: bounds that overlap, then
// the exact shapes, for pairs with a trigger on one side and a rigid body on one side (not
// the same body). Boxes, turned boxes, spheres, long walls, bodies with several colliders
// below them; checked after the first step, after big moves, and over rounds of what a step
// only learns from the changes themselves: small moves, fields set on colliders, colliders
// leaving and coming back, a body going, a parent changing.
TEST_F(TriggerTest, TheSweepFindsThePairsATestOfEveryPairFinds) {
  std::mt19937 rng(11);
  auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
  };
  std::vector<SceneObject*> objects;
  std::vector<Collider*> colliders;
  for (int i = 0; i < 240; ++i) {
    SceneObject* parent = nullptr;
    if (i % 9 == 0 && !objects.empty()) parent = objects[objects.size() / 2];
    SceneObject& o =
        SceneObject::Create("Thing " + std::to_string(i), parent ? &parent->transform() : nullptr);
    o.transform().SetLocalPosition({uniform(-12, 12), uniform(0, 3), uniform(-12, 12)});
    if (i % 3 == 0) o.transform().SetLocalRotation(Math::Euler(0, uniform(0, 90), uniform(0, 30)));
    const bool trigger = i % 2 == 0;
    if (i % 4 == 1) {
      colliders.push_back(&o.AddComponent<SphereCollider>(uniform(0.2f, 1.2f), trigger));
    } else if (i % 60 == 7) {
      colliders.push_back(&o.AddComponent<BoxCollider>(Vector3(uniform(20, 30), 1, 0.4f), trigger));
    } else {
      colliders.push_back(&o.AddComponent<BoxCollider>(
          Vector3(uniform(0.2f, 2), uniform(0.2f, 2), uniform(0.2f, 2)), trigger));
    }
    if (i % 3 != 2) o.AddComponent<Rigidbody>(true);
    objects.push_back(&o);
  }
  auto volumeOf = [](const Collider& c) {
    const Transform& t = c.transform();
    Shapes::Volume v;
    const Vector3 scale = t.lossyScale();
    v.center = t.position() + t.rotation() * (scale * c.center());
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
      const glm::mat3 m = glm::mat3_cast(t.rotation());
      for (int k = 0; k < 3; ++k) v.axis[k] = m[k];
      v.half = glm::abs(scale * box->size()) * 0.5f;
    } else {
      v.box = false;
      v.radius =
          static_cast<const SphereCollider&>(c).radius() * std::max({scale.x, scale.y, scale.z});
    }
    Shapes::UpdateBounds(v);
    return v;
  };
  auto check = [&](const char* stage) {
    PhysicsWorld& world = PhysicsWorld::Of(runtime());
    size_t expected = 0;
    for (size_t i = 0; i < colliders.size(); ++i) {
      for (size_t j = i + 1; j < colliders.size(); ++j) {
        const Collider& a = *colliders[i];
        const Collider& b = *colliders[j];
        Rigidbody* bodyA = a.attachedRigidbody();
        Rigidbody* bodyB = b.attachedRigidbody();
        bool touching = (a.isTrigger() || b.isTrigger()) && (bodyA || bodyB) && bodyA != bodyB &&
                        a.enabled() && b.enabled();
        if (touching) {
          const Shapes::Volume va = volumeOf(a), vb = volumeOf(b);
          touching = glm::all(glm::lessThanEqual(va.aabbMin, vb.aabbMax)) &&
                     glm::all(glm::lessThanEqual(vb.aabbMin, va.aabbMax)) &&
                     Shapes::Overlap(va, vb);
        }
        expected += touching;
        EXPECT_EQ(world.AreTouching(a, b), touching)
            << stage << ": " << a.name() << " and " << b.name();
      }
    }
    EXPECT_EQ(world.pairCount(), expected) << stage;
    EXPECT_GT(expected, 20u) << stage;  // enough pairs for the comparison to say something
  };
  Frame();
  check("first step");
  for (size_t i = 0; i < objects.size(); i += 2)
    objects[i]->transform().Translate({uniform(-3, 3), 0, uniform(-3, 3)});
  Frame();
  check("after moves");
  for (int round = 0; round < 6; ++round) {
    for (size_t i = static_cast<size_t>(round) % 3; i < objects.size(); i += 3)
      objects[i]->transform().Translate({uniform(-0.4f, 0.4f), 0, uniform(-0.4f, 0.4f)});
    for (size_t i = static_cast<size_t>(round); i < colliders.size(); i += 17) {
      Collider& c = *colliders[i];
      if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
        box->SetSize(box->size() * (round % 2 ? 0.6f : 1.5f));
      } else {
        auto& sphere = static_cast<SphereCollider&>(c);
        sphere.SetRadius(sphere.radius() * (round % 2 ? 0.6f : 1.5f));
      }
      colliders[(i + 5) % colliders.size()]->SetIsTrigger(!colliders[(i + 5) % colliders.size()]->isTrigger());
      colliders[(i + 9) % colliders.size()]->SetCenter({0, uniform(-1, 1), 0});
      colliders[(i + 11) % colliders.size()]->SetEnabled(round % 2 == 1);
    }
    if (round == 2) objects[3]->GetComponent<Rigidbody>()->SetEnabled(false);
    if (round == 4) objects[40]->transform().SetParent(&objects[41]->transform());
    Frame();
    check(("round " + std::to_string(round)).c_str());
  }
}

}  // namespace
