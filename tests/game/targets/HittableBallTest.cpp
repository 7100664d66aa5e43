// Hittable balls and ball pick-ups: the growing number and its cap, the looks, the change
// particle, and the ball template handed to the catapult's spawn cycle.
#include <gtest/gtest.h>

#include <vector>

#include "core/EventBus/EventBus.h"
#include "game/catapult/Bullet.h"
#include "game/events/BallCollectibleCollectedEvent.h"
#include "game/targets/BallCollectible.h"
#include "game/targets/HittableBall.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "tests/game/targets/TargetsFixture.h"

namespace {

using namespace Talvo::Game;
using namespace TargetsTesting;
using Platform::SceneObject;

// Notes the ball and value of every pick-up event while enabled. The listener is added and removed
// with the same object and method pair, so a disabled catcher is no longer called.
class BallCatcher final : public Platform::Component {
 public:
  std::vector<std::pair<Bullet*, int32_t>> caught;
  void OnEnable() override {
    EB::EventBus<BallCollectibleCollectedEvent>::AddListener({this, &BallCatcher::OnBall});
  }
  void OnDisable() override {
    EB::EventBus<BallCollectibleCollectedEvent>::RemoveListener({this, &BallCatcher::OnBall});
  }

 private:
  void OnBall(Platform::Object*, const BallCollectibleCollectedEvent& e) {
    caught.emplace_back(e.ballTemplateToSpawn.get(), e.value);
  }
};

// Holds the catcher and 40 ball templates, which the tests share with the balls they build.
class HittableBallTest : public TargetsTest {
 protected:
  void SetUp() override {
    TargetsTest::SetUp();
    catcher = &SceneObject::Create("Catcher").AddComponent<BallCatcher>();
    auto& holder = SceneObject::Create("Ball Templates");
    // Switched off before the balls are added beneath it, so no template is ever active in the
    // scene.
    holder.SetActive(false);
    // Powers start at 1 and list positions at 0, so `templates[i]` has power i + 1:
    // `templates[11]` is the ball of power 12.
    for (int p = 1; p <= 40; ++p) {
      auto& ball = SceneObject::Create("Ball " + std::to_string(p), &holder.transform()).AddComponent<Bullet>();
      ball.bulletPower = p;
      templates.push_back(&ball);
    }
  }

  // Builds a ball without running a frame, so a test can still change its fields before calling
  // Frame. With the default of 40 looks the valid indices are 0 to 39, which leaves none for value
  // 40.
  HittableBall& MakeBall(int32_t value, int looks = 40) {
    auto& object = SceneObject::Create("Hittable Ball");
    object.AddComponent<Platform::SphereCollider>();
    auto& ball = object.AddComponent<HittableBall>();
    ball.value = value;
    ball.valueText = &Label(object);
    ball.changeParticle = &SceneObject::Create("Change", &object.transform()).AddComponent<Platform::ParticleSystem>();
    for (int i = 0; i < looks; ++i) {
      auto& look = SceneObject::Create("Look", &object.transform());
      // Looks start hidden, so whatever Shown reports later was switched on by the ball itself.
      look.SetActive(false);
      ball.collectibleMeshes.emplace_back(&look);
    }
    for (Bullet* t : templates) ball.ballsToSpawn.emplace_back(t);
    return ball;
  }

  // Returns the indices of the looks whose own active flag is set. A list is used rather than one
  // index so that "none" and "two at once" can both be told apart from the right answer.
  static std::vector<int> Shown(const HittableBall& ball) {
    std::vector<int> shown;
    for (size_t i = 0; i < ball.collectibleMeshes.size(); ++i)
      if (ball.collectibleMeshes[i]->activeSelf()) shown.push_back(static_cast<int>(i));
    return shown;
  }

  BallCatcher* catcher = nullptr;
  std::vector<Bullet*> templates;
};

// Checks each case twice, right after the hit and one frame later, because a value above 40 is
// corrected only in the next frame.
TEST_F(HittableBallTest, HitsRaiseTheNumberUpToFortyWithTheirLooks) {
  struct Case {
    int32_t start, power;
    int32_t afterHit;      // value right after the hit
    std::string label;     // label right after the hit
    bool changeParticle;   // (value + 1) a multiple of 5
    std::vector<int> shownAfterHit;
    int32_t afterFrame;
    std::vector<int> shownAfterFrame;
  };
  // Row by row: 3 + 1 = 4 shows look 4 and plays the particle, as 4 + 1 is a multiple of 5. 37 + 3
  // = 40 needs no correction and stays without a look. 38 + 5 = 43 is shown as "43" for a moment,
  // then falls to 40 with look 39. A ball already at 40 ignores the hit. So the look at 40 depends
  // on how the value was reached.
  const Case cases[] = {
      {3, 1, 4, "4", true, {4}, 4, {4}},
      {37, 3, 40, "40", false, {}, 40, {}},  // look 40 does not exist: none shows
      {38, 5, 43, "43", false, {}, 40, {39}},
      {40, 2, 40, "40", false, {39}, 40, {39}},
  };
  for (const Case& c : cases) {
    HittableBall& ball = MakeBall(c.start);
    Frame();
    ball.OnHit(c.power);
    EXPECT_EQ(ball.value, c.afterHit) << c.start << " + " << c.power;
    EXPECT_EQ(ball.valueText->text(), c.label) << c.start << " + " << c.power;
    EXPECT_EQ(ball.changeParticle->isPlaying(), c.changeParticle) << c.start << " + " << c.power;
    EXPECT_EQ(Shown(ball), c.shownAfterHit) << c.start << " + " << c.power;
    Frame();
    EXPECT_EQ(ball.value, c.afterFrame) << c.start << " + " << c.power;
    EXPECT_EQ(Shown(ball), c.shownAfterFrame) << c.start << " + " << c.power;
    // Each ball is removed at once, so the next case starts without it.
    Platform::DestroyImmediate(&ball.sceneObject());
  }
}

TEST_F(HittableBallTest, PickUpHandsTheBallOfItsNumberAndFliesAway) {
  HittableBall& ball = MakeBall(12);
  // The Ref turns false once the object is destroyed, so it can be tested at the end, when `ball`
  // must no longer be used.
  Platform::Ref<SceneObject> object(ball.sceneObject());
  ball.destroyTime = 0.5f;
  Frame();
  ball.OnCollected();
  ASSERT_EQ(catcher->caught.size(), 1u);
  // Value 12 picks list position 11, because the first ball has power 1.
  EXPECT_EQ(catcher->caught[0].first, templates[11]);
  EXPECT_EQ(catcher->caught[0].second, 12);
  // The collider and the label go off at once, although the object lives on until `destroyTime`
  // has passed.
  EXPECT_FALSE(ball.GetComponent<Platform::Collider>()->enabled());
  EXPECT_FALSE(ball.valueText->sceneObject().activeSelf());
  // 32 frames at 60 per second are about 0.53 s, just past the 0.5 s set above.
  Frame(32);
  EXPECT_FALSE(object);
}

TEST_F(HittableBallTest, NumberWithoutABallIsReportedAndEmitsNothing) {
  HittableBall& ball = MakeBall(5);
  // Three entries cover the values 1 to 3. Value 5 would need position 4, which is past the end.
  ball.ballsToSpawn.resize(3);
  Frame();
  ball.OnCollected();
  // No event goes out at all, so listeners never receive an empty ball; the error names the
  // object, the value and the size of the list.
  EXPECT_TRUE(catcher->caught.empty());
  EXPECT_TRUE(log->Contains(Platform::LogLevel::Error,
                            "Failed to collect 'Hittable Ball': HittableBall.ballsToSpawn has no ball for "
                            "value 5 (it holds 3 entries)."));
}

TEST_F(HittableBallTest, BallPickUpHandsItsTemplateAtTheTemplatesPower) {
  auto& object = SceneObject::Create("Ball Pick-up");
  auto& mesh = SceneObject::Create("Mesh", &object.transform());
  auto& pickup = object.AddComponent<BallCollectible>();
  pickup.collectibleMesh = &mesh;
  // Position 6 holds the ball of power 7. The pick-up is given no number of its own, so the 7
  // expected below comes from the template.
  pickup.ballTemplateToSpawn = templates[6];
  Frame();
  pickup.OnCollected();
  EXPECT_FALSE(mesh.activeSelf());
  ASSERT_EQ(catcher->caught.size(), 1u);
  EXPECT_EQ(catcher->caught[0].first, templates[6]);
  EXPECT_EQ(catcher->caught[0].second, 7);
}

}  // namespace
