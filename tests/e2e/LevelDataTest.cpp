// Every level of the game's level database, checked for what a level designer could get
// wrong and the game relies on: an end wall with its start transform, hittable balls with
// all their looks and ball templates, filling gates with three stars; and the vehicle's
// carriers, which only ever grow with the capacity upgrade.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/catapult/Bullet.h"
#include "game/catapult/Carrier.h"
#include "game/catapult/CarrierManager.h"
#include "game/gates/FillingGate.h"
#include "game/runner/BackAndForthMovement.h"
#include "game/targets/GameEndManager.h"
#include "game/targets/HittableBall.h"
#include "levels/Databases/TemplateLevelDatabase.h"
#include "platform/app/Math.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/TextLabel.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneObject.h"
#include "tools/AssetTypes.h"

namespace {

using Talvo::Hestor::Common::LevelManagement::Databases::TemplateLevelDatabase;
namespace Levels = Talvo::Hestor::Common::LevelManagement::Levels;

// Loads the real files under assets/ and checks the loaded object trees, without running a frame.
// SetUp clears the type registry, creates the runtime and the asset database, and registers the
// asset types, all before a test loads anything; TearDown releases the assets while the runtime
// still exists. One test walks the level database down to each level's wall, balls and gates, the
// other compares the player's carriers in list order. Sizes and pointers that later lines depend
// on are checked with ASSERT, so broken data ends the test instead of being indexed or
// dereferenced.
class GameLevels : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::TypeRegistry::ResetForTests();
    runtime = std::make_unique<Platform::Runtime>();
    assets = std::make_unique<Platform::AssetDatabase>("assets");
    Tools::RegisterAssetTypes();
  }
  void TearDown() override {
    assets.reset();
    runtime.reset();
    Platform::TypeRegistry::ResetForTests();
  }
  // Joins the database's load errors, one per line, so that a failed load says why in the test's
  // output and not just that a pointer was null.
  std::string Errors() const {
    std::string all;
    for (const auto& e : assets->errors()) all += e.Message() + "\n";
    return all;
  }
  std::unique_ptr<Platform::Runtime> runtime;
  std::unique_ptr<Platform::AssetDatabase> assets;
};

TEST_F(GameLevels, EveryLevelHasAWallAndCompleteTargetsAndGates) {
  auto* db = assets->Load<TemplateLevelDatabase>("modules/TemplateLevelDatabase.asset.json");
  ASSERT_NE(db, nullptr) << Errors();
  // An exact count, so adding or removing a level means changing this number too.
  ASSERT_EQ(db->Levels().size(), 12u);
  EXPECT_EQ(db->Levels().front().levelType, Levels::LevelType::Tutorial) << "level 1 teaches the game";
  size_t hittableBalls = 0, fillingGates = 0;
  for (size_t i = 0; i < db->Levels().size(); ++i) {
    // The index is zero-based while the messages count from 1, so index 0 is reported as "level
    // 1".
    const Platform::ObjectTemplate* level = db->Levels()[i].template_.get();
    ASSERT_NE(level, nullptr) << "level " << i + 1;
    SCOPED_TRACE(level->path());
    Platform::SceneObject& root = level->root();

    auto walls = root.GetComponentsInChildren<Talvo::Game::GameEndManager>(true);
    // Must stop here on failure, because walls[0] is read next. It also rejects a level with two
    // walls.
    ASSERT_EQ(walls.size(), 1u) << "one end wall";
    EXPECT_NE(walls[0]->startTransform.get(), nullptr) << "the wall's start transform";
    EXPECT_GT(walls[0]->templateStartHealth, 0) << "bricks that take a hit";

    for (auto* ball : root.GetComponentsInChildren<Talvo::Game::HittableBall>(true)) {
      ++hittableBalls;
      SCOPED_TRACE(ball->sceneObject().name());
      // Both lists are indexed with the same k below, so each must have exactly 40 entries before
      // the loop starts.
      ASSERT_EQ(ball->collectibleMeshes.size(), 40u);
      ASSERT_EQ(ball->ballsToSpawn.size(), 40u);
      for (size_t k = 0; k < 40; ++k) {
        EXPECT_NE(ball->collectibleMeshes[k].get(), nullptr) << "look " << k + 1;
        EXPECT_NE(ball->ballsToSpawn[k].get(), nullptr) << "ball template " << k + 1;
      }
    }
    for (auto* gate : root.GetComponentsInChildren<Talvo::Game::FillingGate>(true)) {
      ++fillingGates;
      SCOPED_TRACE(gate->sceneObject().name());
      ASSERT_EQ(gate->stars.size(), 3u);
      for (const auto& star : gate->stars) EXPECT_NE(star.get(), nullptr);
    }
  }
  // Without these totals, levels with no balls or gates at all would pass, since the loops above
  // would simply have nothing to check.
  EXPECT_GT(hittableBalls, 0u) << "the levels play hittable balls";
  EXPECT_GT(fillingGates, 0u) << "the levels play filling gates";
}

// No interstitial in the first three levels, then at most one every third level, also where
// the order wraps around after the last level.
TEST_F(GameLevels, InterstitialLevelsAreThreeApart) {
  auto* db = assets->Load<TemplateLevelDatabase>("modules/TemplateLevelDatabase.asset.json");
  ASSERT_NE(db, nullptr) << Errors();
  const int count = db->LevelCount();
  std::vector<int> withAds;
  for (int i = 0; i < count; ++i)
    if (db->Item(i).CanShowInter()) withAds.push_back(i);
  ASSERT_FALSE(withAds.empty());
  EXPECT_GE(withAds.front(), 3) << "level " << withAds.front() + 1 << " may show an interstitial";
  for (size_t k = 0; k < withAds.size(); ++k) {
    const int next = k + 1 < withAds.size() ? withAds[k + 1] : withAds.front() + count;
    EXPECT_GE(next - withAds[k], 3) << "levels " << withAds[k] + 1 << " and " << next % count + 1;
  }
}

// What stands on the track stays between the rails, and while the vehicle comes up to it in
// any lane (the middle or along either rail) every number or name on it is on screen, and so
// is each end of every piece, also at the far end of a sliding piece's travel: on a 9:16
// phone and a 9:19.5 one. The camera is the game scene's behind view, which takes part of the
// vehicle's sideways position (checked against the files below).
TEST_F(GameLevels, PiecesFitTheTrackAndTheirLabelsFitTheView) {
  constexpr float kRail = 3.7f;  // the rails' middle lines
  constexpr float kLane = 3.4f;  // how far the vehicle steers out of the middle
  constexpr float kSidewaysFollow = 0.6f;
  const Platform::Vector3 kFollowOffset{0, 6.5f, -8.5f};
  constexpr float kPitch = 24, kFieldOfView = 60, kReferenceAspect = 0.5625f;
  const auto fileText = [](const char* path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  };
  {
    const std::string scene = fileText("assets/scenes/game.scene.json");
    const std::string expected = "\"fieldOfView\": 60, \"followOffset\": [0, 6.5, -8.5]}, {\"type\": \"FollowPlayer\", \"sidewaysFollow\": 0.6}";
    ASSERT_NE(scene.find(expected), std::string::npos) << "the behind view changed: update this test";
    ASSERT_NE(scene.find("\"rotation\": {\"euler\": [24, 0, 0]}, \"components\": [{\"type\": \"VirtualCamera\""),
              std::string::npos);
    ASSERT_NE(fileText("assets/templates/player.template.json").find("\"platformLimits\": [-3.4, 3.4]"), std::string::npos)
        << "the vehicle's steering range changed: update this test";
  }
  Platform::SceneObject& eye = Platform::SceneObject::Create("Eye");
  auto& camera = eye.AddComponent<Platform::Camera>();
  camera.fieldOfView = kFieldOfView;
  camera.referenceAspect = kReferenceAspect;
  eye.transform().SetRotation(Platform::Math::Euler(kPitch, 0, 0));
  // Whether `at` is on screen for the vehicle in each lane, `ahead` metres before it.
  const auto expectInView = [&](const Platform::Vector3& at, const std::vector<float>& aheads, const std::string& what) {
    for (float lane : {-kLane, 0.0f, kLane}) {
      for (float ahead : aheads) {
        eye.transform().SetPosition(Platform::Vector3(kSidewaysFollow * lane, 0, at.z - ahead) + kFollowOffset);
        for (const Platform::Vector2 screen : {Platform::Vector2(540, 960), Platform::Vector2(540, 1170)}) {
          const Platform::Vector3 p = camera.WorldToScreenPoint(at, screen.x, screen.y);
          EXPECT_TRUE(p.z > 0 && p.x >= 0 && p.x <= screen.x && p.y >= 0 && p.y <= screen.y)
              << what << " at x " << at.x << ", vehicle at x " << lane << ", " << ahead << " m ahead, on "
              << screen.x << "x" << screen.y << ": projects to " << p.x << ", " << p.y;
        }
      }
    }
  };

  auto* db = assets->Load<TemplateLevelDatabase>("modules/TemplateLevelDatabase.asset.json");
  ASSERT_NE(db, nullptr) << Errors();
  for (size_t i = 0; i < db->Levels().size(); ++i) {
    const Platform::ObjectTemplate* level = db->Levels()[i].template_.get();
    ASSERT_NE(level, nullptr);
    SCOPED_TRACE(level->path());
    for (auto* box : level->root().GetComponentsInChildren<Platform::BoxCollider>(true)) {
      const Platform::Transform& t = box->transform();
      const float half = std::abs(box->size().x * t.lossyScale().x) * 0.5f;
      const Platform::Vector3 middle = t.TransformPoint(box->center());
      std::vector<float> travels{0.0f};
      for (const Platform::SceneObject* o = &box->sceneObject(); o; o = o->parent())
        if (auto* mover = o->GetComponent<Talvo::Game::BackAndForthMovement>()) travels.push_back(mover->xOffSet);
      for (float travel : travels) {
        const float x = middle.x + travel;
        EXPECT_LE(std::abs(x) + half, kRail + 1e-3f)
            << box->sceneObject().name() << " sticks out over a rail: x " << x << " ± " << half;
        for (float side : {-half, half})
          expectInView(Platform::Vector3(x + side, middle.y, middle.z), {18.0f, 12.0f, 9.0f},
                       "an end of " + box->sceneObject().name());
      }
    }
    for (auto* label : level->root().GetComponentsInChildren<Platform::TextLabel>(true))
      expectInView(label->transform().position(), {30.0f, 18.0f, 12.0f},
                   label->sceneObject().name() + " (parent " + label->sceneObject().parent()->name() + ")");
  }
}

TEST_F(GameLevels, TheVehiclesCarriersNeverShrink) {
  Platform::ObjectTemplate* player = assets->LoadTemplate("templates/player.template.json");
  ASSERT_NE(player, nullptr) << Errors();
  auto managers = player->root().GetComponentsInChildren<Talvo::Game::CarrierManager>(true);
  ASSERT_EQ(managers.size(), 1u);
  const auto& carriers = managers[0]->carriers;
  ASSERT_FALSE(carriers.empty());
  // Starting at 0 lets the first carrier have any number of slots. Equal neighbours are allowed:
  // 3, 3, 5 passes, while 3, 2 fails at the second carrier.
  size_t previous = 0;
  for (size_t i = 0; i < carriers.size(); ++i) {
    ASSERT_NE(carriers[i].get(), nullptr) << "carrier " << i;
    const size_t slots = carriers[i]->bulletSpawnTransforms.size();
    EXPECT_GE(slots, previous) << "carrier " << i << " holds fewer balls than the one before";
    previous = slots;
  }
}

}  // namespace
