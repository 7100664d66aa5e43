// The player's contacts: the order of the contact calls on one object, the knock-back,
// sealed gates, fill-gate areas (also after the game ended), the forward run and the
// player's transform on the interface bus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/InterfaceBus/InterfaceBus.h"
#include "game/events/GameEndEvent.h"
#include "game/events/ICollectible.h"
#include "game/events/ICollideable.h"
#include "game/events/IInteractable.h"
#include "game/events/ISealableGate.h"
#include "game/runner/Player.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TweenSystem.h"
#include "tests/game/runner/RunnerFixture.h"

namespace {

using namespace GameTesting;
using Talvo::Game::GameEndEvent;
using Talvo::Hestor::Common::InterfaceBus::InterfaceBus;

// Implements every player contact and notes each call, and whether the player was being
// knocked back at that moment.
class Journal final : public Platform::Component,
                      public Talvo::Game::IInteractable,
                      public Talvo::Game::ICollideable,
                      public Talvo::Game::ICollectible {
 public:
  std::vector<std::string> calls;
  Platform::SceneObject* player = nullptr;
  // The "+" is added while a tween runs on the player's transform, so "OnCollected+" after a bare
  // "Collide" shows that the knock-back began between those two calls. `player` must be set before
  // the first contact, because it is dereferenced here.
  void Note(const char* call) {
    calls.push_back(std::string(call) + (Platform::IsTweening(player->transform()) ? "+" : ""));
  }
  void Interact() override { Note("Interact"); }
  void Collide() override { Note("Collide"); }
  void OnCollected() override { Note("OnCollected"); }
};

// Counts a grant only when Interact arrives while the gate is unsealed. `sealed` is public so that
// a test can open the gate between two approaches.
class Gate final : public Platform::Component,
                   public Talvo::Game::IInteractable,
                   public Talvo::Game::ISealableGate {
 public:
  bool sealed = true;
  int grants = 0;
  void Interact() override {
    if (!sealed) ++grants;
  }
  bool IsSealed() const override { return sealed; }
};

class PlayerContactsTest : public RunnerTest {
 protected:
  // Puts the player on the z axis at once, then runs one frame so that the contact is handled
  // before the caller checks anything. Objects meant to be touched must therefore sit at x = 0 and
  // y = 0.
  void MovePlayer(float z) {
    player().transform().SetPosition({0, 0, z});
    Frame();
  }
};

TEST_F(PlayerContactsTest, OneContactCallsInteractCollideKnockBackThenOnCollectedOnTheOwnObject) {
  Spawn(RunnerRig());
  Frame();
  auto& statue = Box("Statue", {0, 0, 3});
  auto& journal = statue.AddComponent<Journal>();
  journal.player = &player();
  // A journal on a child of the touched object hears nothing.
  auto& child = Platform::SceneObject::Create("Part", &statue.transform());
  // The child moves with the statue but is not the touched object, so its empty journal shows that
  // contacts are not passed down to children.
  auto& childJournal = child.AddComponent<Journal>();
  childJournal.player = &player();

  MovePlayer(3);
  // Only the last entry carries the "+": Interact and Collide run before the knock-back starts,
  // and OnCollected runs after it has started.
  EXPECT_EQ(journal.calls, (std::vector<std::string>{"Interact", "Collide", "OnCollected+"}));
  EXPECT_TRUE(childJournal.calls.empty());
  RunFor(0.5);
  // The player was put at z = 3, and 3 - 4 = -1.
  EXPECT_NEAR(player().transform().position().z, -1, 1e-3f) << "4 units back over 0.5 s";
  // Further frames after the bounce must not repeat the calls, so the journal still holds its
  // three entries.
  Frame(5);
  EXPECT_EQ(journal.calls.size(), 3u) << "one contact per entry";
}

TEST_F(PlayerContactsTest, ASealedGateBouncesThePlayerOnceAndThenLetsItPass) {
  Spawn(RunnerRig());
  Frame();
  auto& object = Box("Gate", {0, 0, 3}, true);
  auto& gate = object.AddComponent<Gate>();
  MovePlayer(3);
  EXPECT_TRUE(Platform::IsTweening(player().transform()));
  // The collider goes off at the first contact, while the gate is still sealed. This is what lets
  // the second approach through.
  EXPECT_FALSE(object.GetComponent<Platform::Collider>()->enabled());
  // 0.6 s covers the whole 0.5 s knock-back, so the player is at rest before the second approach.
  RunFor(0.6);
  const float bounced = player().transform().position().z;
  EXPECT_NEAR(bounced, -1, 1e-3f);
  // An unsealed gate would count a grant if Interact reached it. With zero grants afterwards, the
  // disabled collider is what stopped the contact, not the seal.
  gate.sealed = false;
  MovePlayer(3);
  EXPECT_EQ(gate.grants, 0) << "the second approach passes through";
  EXPECT_FALSE(Platform::IsTweening(player().transform()));
}

TEST_F(PlayerContactsTest, FillGateAreasPauseAndResumeFiringAlsoAfterTheGameEnded) {
  Spawn(RunnerRig());
  Frame();
  Box("Area", {0, 0, 10}, true, "FillGateArea");
  // The tag differs from "FillGateArea" only in its first letter. Firing must go on here, so the
  // tag comparison is case-sensitive.
  Box("Area (wrong case)", {0, 0, 20}, true, "fillGateArea");
  StartLevel();
  Frame();
  auto& catapult = this->catapult();
  struct Step {
    float z;
    bool gameEnds;
    bool shooting;
  };
  // Each step starts where the one before ended, so the order matters: entering at 10 pauses,
  // leaving to 0 resumes, the wrongly tagged area at 20 changes nothing, then the game ends and 10
  // pauses and 0 resumes once more.
  for (const Step& s : {Step{10, false, false}, Step{0, false, true}, Step{20, false, true},
                        Step{10, true, false}, Step{0, false, true}}) {
    // The event goes out before the move, so the area is entered when the game is already over.
    if (s.gameEnds) Emit(GameEndEvent());
    MovePlayer(s.z);
    EXPECT_EQ(catapult.isShooting, s.shooting) << s.z;
  }
  EXPECT_EQ(player().GetComponent<Talvo::Game::MoveForward>()->CurrentSpeed(), 0)
      << "the vehicle no longer runs";
}

TEST_F(PlayerContactsTest, TheVehicleRunsFromLevelStartToGameEndAndIsOnTheBusWhileEnabled) {
  Spawn(RunnerRig());
  RunFor(1);
  EXPECT_EQ(player().transform().position().z, 0);
  EXPECT_EQ(InterfaceBus<Platform::Transform>::Get(), &player().transform());
  StartLevel();
  RunFor(1);
  // 6 units per second for 1 s gives 6. The tolerance is just over one frame's travel, 6 / 60 =
  // 0.1.
  EXPECT_NEAR(player().transform().position().z, 6, 0.11f);
  Emit(GameEndEvent());
  // Read right after the event with no frame in between, so the exact comparison below also rules
  // out one last step forward.
  const float stopped = player().transform().position().z;
  RunFor(1);
  EXPECT_EQ(player().transform().position().z, stopped);
  // Disabling the Player component alone takes the transform off the bus; the object itself stays.
  player().GetComponent<Talvo::Game::Player>()->SetEnabled(false);
  EXPECT_EQ(InterfaceBus<Platform::Transform>::Get(), nullptr);
}

}  // namespace
