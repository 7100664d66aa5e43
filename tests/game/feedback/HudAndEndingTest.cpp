// The HUD's progress bar and reward panel, and the ending's rating and its order: stars one
// after another, then the count-up, then the claim button.
#include <gtest/gtest.h>

#include "game/feedback/EndingCelebration.h"
#include "game/feedback/LevelProgressBar.h"
#include "game/feedback/ScreenPlacement.h"
#include "game/targets/GameEndManager.h"
#include "game/runner/GroundCheck.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/targets/TargetsFixture.h"

namespace {

using namespace Talvo::Game;
using Platform::SceneObject;

TEST(LevelProgress, RunsFromTheStartLineToTheWallAndStaysWithinTheBar) {
  struct Case {
    float start, wall, z, progress;
  };
  // Progress is the distance covered over the distance from start to wall: (25 - 0) / (100 - 0)
  // gives 0.25. Behind the start it stays at 0 and past the wall at 1. When start and wall
  // coincide there is no distance to divide by, and the result is 0.
  for (const Case& c : {Case{0, 100, 0, 0}, Case{0, 100, 25, 0.25f}, Case{10, 110, 110, 1},
                        Case{0, 100, -3, 0}, Case{0, 100, 130, 1}, Case{5, 5, 7, 0}}) {
    EXPECT_FLOAT_EQ(LevelProgressBar::Progress(c.start, c.wall, c.z), c.progress)
        << c.start << " to " << c.wall << " at " << c.z;
  }
}

TEST(EndingStars, TheSharesOfBricksBrokenMeetTheLevelsThresholds) {
  StarThresholds thresholds;
  thresholds.twoStars = 0.3f;
  thresholds.threeStars = 0.6f;
  struct Case {
    float share;
    int32_t stars;
  };
  // A threshold belongs to the higher rating: 0.3 already earns two stars and 0.29 does not. A
  // share of zero still earns one star, so there is no ending without any.
  for (const Case& c : {Case{0, 1}, Case{0.29f, 1}, Case{0.3f, 2}, Case{0.59f, 2}, Case{0.6f, 3}, Case{1, 3}})
    EXPECT_EQ(thresholds.StarsFor(c.share), c.stars) << c.share;
}

class EndingTest : public TargetsTesting::TargetsTest {
 protected:
  // A wall of six bricks of health 1, built as the level's data builds it.
  GameEndManager& MakeWall() {
    // The holder is inactive, so the prototype brick, its treasure and the blast below it stay
    // dormant and serve only as patterns for the wall.
    auto& holder = SceneObject::Create("Prototypes");
    holder.SetActive(false);
    auto& brick = SceneObject::Create("Wall Brick", &holder.transform());
    auto& treasure = SceneObject::Create("Treasure", &brick.transform());
    treasure.AddComponent<::GroundCheck>().SetEnabled(false);
    auto& blast = SceneObject::Create("Blast", &holder.transform());
    blast.AddComponent<Platform::ParticleSystem>();
    auto& prototype = brick.AddComponent<GameEndObject>();
    prototype.treasure = &treasure;
    prototype.brickBlastParticle = &blast;
    auto& object = SceneObject::Create("End Wall");
    auto& wall = object.AddComponent<GameEndManager>();
    wall.gameEndObjectTemplate = &prototype;
    // Three by two gives the six bricks that the shares below are worked out from.
    wall.gridSize = {3, 2};
    wall.startTransform = &SceneObject::Create("Start", &object.transform());
    wall.templateStartHealth = 1;
    object.AddComponent<StarThresholds>();  // 0.3 and 0.6
    Frame();
    return wall;
  }
};

TEST_F(EndingTest, StarsPopOneAfterAnotherThenTheRewardCountsThenClaimShows) {
  GameEndManager& wall = MakeWall();
  // The counter runs over all six bricks, but only the first four are hit, each with power 5
  // against a health of 1. Four of six is about 0.67, above the 0.6 needed for three stars.
  int broken = 0;
  for (auto* brick : wall.sceneObject().GetComponentsInChildren<GameEndObject>())
    if (broken++ < 4) brick->OnHit(5);  // 4 of 6: three stars
  // Gives the broken bricks time to leave the wall. The rating depends on how many still stand, so
  // that number is asserted before the ending opens.
  Frame(10);
  ASSERT_EQ(wall.BricksStanding(), 2);

  SceneObject& ending = SceneObject::Create("Ending");
  ending.SetActive(false);
  auto& celebration = ending.AddComponent<EndingCelebration>();
  for (int i = 0; i < 3; ++i) {
    auto& slot = SceneObject::Create("Star", &ending.transform()).AddComponent<Platform::RectTransform>();
    slot.SetSizeDelta({200, 200});
    celebration.stars.emplace_back(&slot);
  }
  auto& reward = SceneObject::Create("Shell").AddComponent<LevelCompletedUI>();
  SceneObject& number = SceneObject::Create("Reward", &ending.transform());
  auto& count = number.AddComponent<RewardCountUp>();
  count.text = &number.AddComponent<Platform::Text>();
  count.reward = &reward;
  // The count-up starts disabled and the claim button starts visible, so the celebration itself
  // has to enable the one and hide the other until its turn.
  count.SetEnabled(false);
  SceneObject& claim = SceneObject::Create("Claim", &ending.transform());
  celebration.countUp = &count;
  celebration.claim = &claim;
  ending.SetActive(true);
  // The rating is ready as soon as the screen opens, before a frame has run.
  EXPECT_EQ(celebration.Stars(), 3);

  // Counts the gold stars that have appeared under the slots. The slots themselves are named
  // "Star", so the name keeps them out of the count.
  auto goldShown = [&] {
    int n = 0;
    for (auto& slot : celebration.stars)
      for (auto* child : slot->sceneObject().GetComponentsInChildren<Platform::RectTransform>())
        if (child->sceneObject().name() == "Star Gold") ++n;
    return n;
  };
  // One more gold star each interval; the count-up and the claim wait for all of them.
  int lastStars = 0;
  bool countedBeforeLastStar = false, claimBeforeCount = false;
  // Four seconds cover the whole sequence. The two flags record a wrong order in any frame, and
  // the checks after the loop make sure that the stars and the claim button did appear, as the
  // flags would also stay false if nothing happened.
  for (int frame = 0; frame < 4 * 60; ++frame) {
    Frame();
    const int stars = goldShown();
    EXPECT_LE(stars - lastStars, 1) << "two stars in one frame at " << frame;
    lastStars = stars;
    if (count.enabled() && stars < 3) countedBeforeLastStar = true;
    if (claim.activeSelf() && !count.enabled()) claimBeforeCount = true;
  }
  EXPECT_EQ(lastStars, 3);
  EXPECT_FALSE(countedBeforeLastStar);
  EXPECT_FALSE(claimBeforeCount);
  EXPECT_TRUE(claim.activeSelf());
}

TEST_F(EndingTest, TheRewardPanelFollowsTheOpenScreenAndHidesOnTheOthers) {
  SceneObject& gameplay = SceneObject::Create("Gameplay");
  SceneObject& ending = SceneObject::Create("Ending");
  ending.SetActive(false);
  SceneObject& panel = SceneObject::Create("Reward Panel");
  auto& rect = panel.AddComponent<Platform::RectTransform>();
  SceneObject& content = SceneObject::Create("Card", &panel.transform());
  auto& label = content.AddComponent<Platform::Text>();
  label.fontSize = 100;
  auto& placement = panel.AddComponent<ScreenPlacement>();
  placement.content = &content;
  // Each spot names a screen, then the anchor, position and scale the panel takes while that
  // screen is open.
  placement.spots = {{&gameplay, {0.5f, 1}, {-300, -250}, 0.4f}, {&ending, {0.5f, 0.5f}, {0, 40}, 1}};
  Frame();
  EXPECT_EQ(rect.anchoredPosition(), Platform::Vector2(-300, -250));
  EXPECT_FLOAT_EQ(label.fontSize, 40) << "labels shrink with the panel";

  gameplay.SetActive(false);
  ending.SetActive(true);
  // The panel is given a second to reach its new spot, while the first placement had to be right
  // after one frame. The label must return to 100, so the scale applies to its original size and
  // not to the 40 it was shrunk to.
  Frame(60);
  EXPECT_TRUE(content.activeSelf());
  EXPECT_EQ(rect.anchoredPosition(), Platform::Vector2(0, 40));
  EXPECT_FLOAT_EQ(label.fontSize, 100);

  // With no listed screen open, the content is hidden and not the panel, which carries the
  // placement component and has to stay active to notice the next screen.
  ending.SetActive(false);  // the next level's tutorial screen
  Frame();
  EXPECT_FALSE(content.activeSelf());
}

}  // namespace
