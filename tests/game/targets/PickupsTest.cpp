// Coins and obstacles: announcements per contact, the linger before destruction, and the
// obstacle's count of bumps.
#include <gtest/gtest.h>

#include "game/targets/Collectible.h"
#include "game/runner/PlayerCollisionHandler.h"
#include "game/targets/HittableObject.h"
#include "game/targets/Obstacle.h"
#include "platform/physics/BoxCollider.h"
#include "tests/game/targets/TargetsFixture.h"

namespace {

using namespace Talvo::Game;
using namespace TargetsTesting;
using Platform::SceneObject;

class PickupsTest : public TargetsTest {};

// The second contact falls inside the linger. The mesh is already hidden by then, but the coin is
// still announced again, so one coin can count twice.
TEST_F(PickupsTest, CollectibleAnnouncesEveryContactWhileItLingers) {
  auto& object = SceneObject::Create("Coin");
  auto& mesh = SceneObject::Create("Mesh", &object.transform());
  auto& coin = object.AddComponent<Collectible>();
  coin.collectibleName = "Coin";
  coin.value = 5;
  coin.collectibleMesh = &mesh;
  coin.destroyTime = 0.5f;
  // Tells whether the coin still exists without touching `coin`, which is invalid after the
  // destruction.
  Platform::Ref<SceneObject> alive(object);
  Frame();

  coin.OnCollected();
  EXPECT_FALSE(mesh.activeSelf());
  coin.OnCollected();
  using Entry = std::pair<std::string, int32_t>;
  EXPECT_EQ(recorder->collected, (std::vector<Entry>{{"Coin", 5}, {"Coin", 5}}));
  // 25 frames are about 0.42 s, short of the 0.5 s linger; the 10 frames that follow bring it to
  // about 0.58 s.
  Frame(25);
  EXPECT_TRUE(alive);
  Frame(10);
  EXPECT_FALSE(alive);
}

TEST_F(PickupsTest, ObstacleLetsThePlayerThroughAfterItsCount) {
  struct Case {
    int32_t count;
    int bumpsBeforeOpen;
  };
  // A count of 0 acts like 1: the collider is still on before the first bump, because only a call
  // to Collide can turn it off.
  for (const Case c : {Case{3, 3}, Case{1, 1}, Case{0, 1}}) {
    auto& object = SceneObject::Create("Obstacle");
    auto& collider = object.AddComponent<Platform::BoxCollider>();
    auto& obstacle = object.AddComponent<Obstacle>();
    obstacle.hitCountToDisableCollider = c.count;
    Frame();
    for (int bump = 1; bump <= c.bumpsBeforeOpen; ++bump) {
      // Checked before every bump, so the test also fails if the collider goes off too early.
      EXPECT_TRUE(collider.enabled()) << "count " << c.count << ", bump " << bump;
      obstacle.Collide();
    }
    EXPECT_FALSE(collider.enabled()) << "count " << c.count;
  }
}

// Calls the handler directly with each collider, so the objects may all stay at the origin and no
// physics contact is needed.
TEST_F(PickupsTest, PlayerBumpsAnObstacleThreeTimesThenPassesAndIsKnockedBackByAProp) {
  auto& player = SceneObject::Create("Player");
  auto& handler = player.AddComponent<PlayerCollisionHandler>();
  auto& barrier = SceneObject::Create("Obstacle");
  auto& barrierCollider = barrier.AddComponent<Platform::BoxCollider>();
  barrier.AddComponent<Obstacle>().hitCountToDisableCollider = 3;
  auto& crates = SceneObject::Create("Crates");
  auto& cratesCollider = crates.AddComponent<Platform::BoxCollider>();
  crates.AddComponent<HittableObject>();
  Frame();

  for (int bump = 1; bump <= 3; ++bump) {
    ASSERT_TRUE(barrierCollider.enabled()) << "bump " << bump;
    // Read anew for each bump because the knock-backs add up: 0, -4, -8, -12.
    const float z = player.transform().position().z;
    handler.OnTriggerEnter(barrierCollider);
    Frame(32);  // the 0.5 s knock-back
    EXPECT_NEAR(player.transform().position().z, z - 4, 1e-3f) << "bump " << bump;
  }
  EXPECT_FALSE(barrierCollider.enabled());

  const float z = player.transform().position().z;
  handler.OnTriggerEnter(cratesCollider);
  Frame(32);
  EXPECT_NEAR(player.transform().position().z, z - 4, 1e-3f);
  // The prop also throws the player back, from -12 to -16, but unlike the obstacle it keeps its
  // collider on.
  EXPECT_TRUE(cratesCollider.enabled());
}

}  // namespace
