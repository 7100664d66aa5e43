// The game's own vehicle and balls, as a level designer would check them: carriers that
// never shrink, a spoon with enough cups and its widening shape, a catapult arm that knows
// "Speed" and "Shoot", balls in power order that look different and carry readable labels,
// and sounds that exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/InterfaceBus/InterfaceBus.h"
#include "platform/anim/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TextLabel.h"
#include "tests/game/runner/RunnerFixture.h"

namespace {

using namespace GameTesting;
using Platform::LogLevel;

class GameDataTest : public RunnerTest {};

std::tuple<float, float, float> Rgb(const Platform::Color& c) {
  return {c.r, c.g, c.b};
}

TEST_F(GameDataTest, ThePlayersVehicleIsCompleteAndItsBallsAreTellApart) {
  SpawnFromGameData("templates/player.template.json");
  RunFor(0.2);

  const auto& carrierList = carriers().carriers;
  ASSERT_GE(carrierList.size(), 4u);
  std::set<std::tuple<float, float, float>> trays;
  for (size_t i = 0; i < carrierList.size(); ++i) {
    ASSERT_TRUE(carrierList[i]) << i;
    if (i) {
      EXPECT_GE(carrierList[i]->bulletSpawnTransforms.size(),
                carrierList[i - 1]->bulletSpawnTransforms.size())
          << "carrier " << i << " has fewer spawn points than the one before";
    }
    auto* tray = carrierList[i]->sceneObject().GetComponentInChildren<Platform::MeshRenderer>(true);
    ASSERT_NE(tray, nullptr);
    ASSERT_FALSE(tray->materialData.empty());  // hidden carriers have not built materials yet
    trays.insert(Rgb(tray->materialData[0].colors.at("_BaseColor")));
  }
  EXPECT_EQ(trays.size(), carrierList.size()) << "every tray has a colour of its own";

  EXPECT_GE(spoon().allFireTransforms.size(), 8u);
  ASSERT_GE(spoon().BlendShapeIndex(), 0) << "the spoon mesh has its \"Key 1\" shape";

  auto* arm = catapult().catapultAnimator.get();
  ASSERT_NE(arm, nullptr);
  catapult().SetCatapultAnim();
  EXPECT_EQ(arm->GetFloat("Speed"), 2.5f);

  for (const std::string& sound : {catapult().throwingSound, std::string("audio/ball_hit.wav")}) {
    EXPECT_TRUE(std::filesystem::is_regular_file("assets/" + sound)) << sound;
  }

  const auto& balls = bullets().bulletTemplates;
  ASSERT_GE(balls.size(), 5u);
  std::set<std::tuple<float, float, float>> colours;
  std::set<float> sizes;
  for (size_t i = 0; i < balls.size(); ++i) {
    const auto& ball = *balls[i];
    if (i) {
      EXPECT_GT(ball.bulletPower, balls[i - 1]->bulletPower) << "balls in power order";
    }
    EXPECT_EQ(ball.hitSound, "audio/ball_hit.wav");
    auto* mesh = ball.bulletMesh->GetComponent<Platform::MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    ASSERT_FALSE(mesh->materialData.empty());
    colours.insert(Rgb(mesh->materialData[0].colors.at("_BaseColor")));
    const float size = ball.transform().localScale().x;
    sizes.insert(size);
    // The label's letters stand at least 0.3 units tall in the world.
    EXPECT_GE(ball.bulletText->fontSize * size, 0.3f) << i;
    EXPECT_EQ(ball.bulletText->text(), std::to_string(ball.bulletPower));
  }
  EXPECT_EQ(colours.size(), balls.size());
  EXPECT_EQ(sizes.size(), balls.size());
  // Without its scene the steering area is missing; nothing else may complain.
  EXPECT_EQ(log->Count(LogLevel::Error), 1u);
}

}  // namespace
