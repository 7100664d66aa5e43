// The upgrade demo scene as the game loads it: buying with coins, the rewarded-ad path
// through the simulated ads' own screen, and the player taking the bought values.
#include <gtest/gtest.h>

#include "ops/Ads/FakeRewardedAd.h"
#include "ops/Ads/TalvoAds.h"
#include "platform/assets/CloneRemap.h"
#include "platform/assets/DirectoryAssetSource.h"
#include "platform/engine/Runtime.h"
#include "tests/upgrades/UpgradeFixture.h"
#include "tools/AssetTypes.h"
#include "upgrades/Demo/DemoPlayer.h"

namespace {

using namespace UpgradeTesting;

class UpgradesDemoTest : public UpgradeTest {
 protected:
  void SetUp() override {
    UpgradeTest::SetUp();
    Platform::TypeRegistry::ResetForTests();
    Tools::RegisterAssetTypes();
    Platform::InstallCloneRemap(runtime());
    demoAssets = std::make_unique<Platform::AssetDatabase>(
        std::make_unique<Platform::DirectoryAssetSource>("assets"));
    Platform::AssetDatabase* db = demoAssets.get();
    runtime().scenes().SetBuildList(
        {{"scenes/upgrades_demo.scene.json", [db](Platform::Scene& s) {
            EXPECT_TRUE(db->BuildScene("scenes/upgrades_demo.scene.json", s))
                << db->errors().front().Message();
          }}});
    runtime().scenes().LoadScene(0);
    Frame();
  }
  void TearDown() override {
    UpgradeTest::TearDown();
    demoAssets.reset();
  }
  // The one object of that type in the scene, or null (the test then stops).
  template <class T>
  static T* Only() {
    auto all = Platform::FindObjectsOfType<T>(true);
    EXPECT_EQ(all.size(), 1u);
    return all.size() == 1 ? all.front() : nullptr;
  }

  std::unique_ptr<Platform::AssetDatabase> demoAssets;
};

TEST_F(UpgradesDemoTest, CoinsBuyStagesAndARewardedAdGrantsOne) {
  US::UpgradeResource* coinsFound = Only<US::UpgradeResource>();
  US::Demo::DemoPlayer* playerFound = Only<US::Demo::DemoPlayer>();
  US::UpgradeManager* managerFound = Only<US::UpgradeManager>();
  ASSERT_TRUE(coinsFound && playerFound && managerFound);
  auto& coins = *coinsFound;
  auto& player = *playerFound;
  auto& manager = *managerFound;
  auto buttons = manager.upgradeButtons;
  ASSERT_EQ(buttons.size(), 3u);
  for (const auto& b : buttons) ASSERT_TRUE(b && b->button && b->adWatchButtonParent);
  EXPECT_EQ(coins.value, 30);
  EXPECT_EQ(player.angularSpeed, 60);

  buttons[0]->button->Press();  // turn, 10 coins
  buttons[1]->button->Press();  // size, 15 coins
  EXPECT_EQ(coins.value, 5);
  EXPECT_EQ(player.angularSpeed, 90);
  EXPECT_EQ(player.transform().localScale(), Platform::Vector3(1.25f, 1.25f, 1.25f));
  EXPECT_EQ(Platform::Settings::Current().GetFloat("Coin"), 5);
  EXPECT_EQ(Platform::Settings::Current().GetInt("demo_size"), 1);
  // 30 coins for the next size stage: the button offers the ad instead of the price.
  ASSERT_TRUE(buttons[1]->adWatchButtonParent->activeSelf());

  Seconds(4.1);  // the demo's simulated ads load within 4 s
  buttons[1]->adWatchButtonParent->GetComponent<Platform::Button>()->Press();
  auto* rewarded = Only<Talvo::Hestor::Common::Ops::FakeRewardedAd>();
  ASSERT_NE(rewarded, nullptr);
  ASSERT_TRUE(rewarded->sceneObject().activeSelf());
  rewarded->OnQuickWatchButtonClicked();
  EXPECT_EQ(manager.StageOf(1), 2);
  EXPECT_EQ(coins.value, 5);
  EXPECT_EQ(player.transform().localScale(), Platform::Vector3(1.5f, 1.5f, 1.5f));
}

}  // namespace
