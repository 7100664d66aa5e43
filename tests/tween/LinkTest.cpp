// Tweens linked to an owner and callbacks bound to an owner's method: an owner destroyed
// or disabled mid-tween is never called, and the tween ends the way its link says.
#include <gtest/gtest.h>

#include "platform/engine/Runtime.h"
#include "platform/app/Math.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenSystem.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

int gLanded = 0;    // outlives the thrower, so a call after its destruction is visible
int gAnyCall = 0;   // plain callbacks of a linked tween

class Thrower : public Component {
 public:
  int landed = 0;
  void Landed() {
    ++landed;
    ++gLanded;
  }
};

class LinkTest : public Testing::EngineTest {
 protected:
  void SetUp() override {
    gLanded = gAnyCall = 0;
    ball = &SceneObject::Create("Ball");
    thrower = &SceneObject::Create("Thrower").AddComponent<Thrower>();
  }
  // A one-second linear flight of the ball to x = 10, made and owned by the thrower.
  Tween Throw(LinkBehaviour behaviour) {
    return DOMoveX(ball->transform(), 10, 1)
        .SetEase(Ease::Linear)
        .SetLink(thrower, behaviour)
        .OnComplete(thrower, &Thrower::Landed)
        .OnKill([] { ++gAnyCall; })
        .OnUpdate([] { ++gAnyCall; });
  }
  float X() const { return ball->transform().position().x; }

  SceneObject* ball = nullptr;
  Thrower* thrower = nullptr;
};

TEST_F(LinkTest, AnOwnerDestroyedMidTweenIsNeverCalledAndTheLinkSaysHowItEnds) {
  struct Case {
    LinkBehaviour behaviour;
    float endX;  // where the ball is left
  };
  for (const Case& c : {Case{LinkBehaviour::KillOnDestroy, 5}, Case{LinkBehaviour::CompleteOnDestroy, 10}}) {
    SCOPED_TRACE(static_cast<int>(c.behaviour));
    ball->transform().SetPosition({0, 0, 0});
    gLanded = 0;
    Tween t = Throw(c.behaviour);
    Frame(30);
    Destroy(thrower->sceneObject());
    Frame();  // destroyed at the end of this frame
    gAnyCall = 0;
    Frame(40);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(gLanded, 0);
    EXPECT_EQ(gAnyCall, 0) << "plain callbacks of a tween whose owner is gone are dropped";
    EXPECT_NEAR(X(), c.endX, 0.2f);
    thrower = &SceneObject::Create("Thrower").AddComponent<Thrower>();
  }
}

TEST_F(LinkTest, DisablingTheOwnerKillsOrCompletesWithCallbacks) {
  struct Case {
    LinkBehaviour behaviour;
    int landed;
    float endX;
  };
  for (const Case& c : {Case{LinkBehaviour::KillOnDisable, 0, 5}, Case{LinkBehaviour::CompleteOnDisable, 1, 10},
                        Case{LinkBehaviour::KillOnDestroy, 1, 10}}) {
    SCOPED_TRACE(static_cast<int>(c.behaviour));
    ball->transform().SetPosition({0, 0, 0});
    thrower->SetEnabled(true);
    thrower->landed = 0;
    Tween t = Throw(c.behaviour);
    Frame(30);
    thrower->SetEnabled(false);
    Frame(40);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(thrower->landed, c.landed);
    EXPECT_NEAR(X(), c.endX, 1e-3f);
  }
}

TEST_F(LinkTest, ABoundCallbackSkipsAGoneOwnerWhileTheTweenPlaysOn) {
  DOMoveX(ball->transform(), 10, 1).SetEase(Ease::Linear).OnComplete(thrower, &Thrower::Landed);
  Sequence s = Sequence::Create().AppendInterval(0.5f).AppendCallback(thrower, &Thrower::Landed);
  Frame(10);
  DestroyImmediate(&thrower->sceneObject());
  Frame(70);
  EXPECT_EQ(gLanded, 0);
  EXPECT_FALSE(s.IsActive());
  EXPECT_FLOAT_EQ(X(), 10) << "no link: the tween itself is not the owner's";
}

TEST_F(LinkTest, ALinkedTweenInsideASequenceEndsAloneWhenItsOwnerGoes) {
  SceneObject& other = SceneObject::Create("Other");
  Sequence s = Sequence::Create();
  s.Append(DOMoveX(ball->transform(), 10, 1).SetEase(Ease::Linear).SetLink(thrower))
      .Join(DOMoveX(other.transform(), 10, 1).SetEase(Ease::Linear));
  Frame(30);
  DestroyImmediate(&thrower->sceneObject());
  Frame(40);
  EXPECT_NEAR(X(), 5, 0.2f);
  EXPECT_FLOAT_EQ(other.transform().position().x, 10);
  EXPECT_FALSE(s.IsActive());
}

// A component that keeps the handle of its own punch: a copy must not share it.
class Gate : public Component {
 public:
  Transient<Tween> punch;
  void Punch() { punch = DOPunchScale(transform(), Vector3(0.2f, 0.2f, 0.2f), 1); }
};

TEST_F(LinkTest, ACopyDoesNotShareTheOriginalsTweenHandle) {
  Gate& gate = SceneObject::Create("Gate").AddComponent<Gate>();
  gate.Punch();
  Frame();
  Gate& copy = Instantiate(gate, Vector3(1, 0, 0), Math::Identity());
  EXPECT_FALSE(copy.punch->IsActive());
  copy.punch->Kill();
  EXPECT_TRUE(gate.punch->IsActive()) << "killing the copy's handle left the original alone";
}

}  // namespace
