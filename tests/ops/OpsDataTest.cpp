// The operations template of the game's data: it loads with every reference wired, its
// rewarded screen's buttons reach the placeholder, and its ads cycle as in code.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "ops/Ads/FakeInterstitialAd.h"
#include "ops/Ads/FakeRewardedAd.h"
#include "ops/Ads/TalvoAds.h"
#include "ops/Analytics/TalvoAnalytics.h"
#include "ops/OpsTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/CloneRemap.h"
#include "platform/assets/DirectoryAssetSource.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTypes.h"
#include "tests/ops/OpsFixture.h"

namespace {

namespace Ops = Talvo::Hestor::Common::Ops;
using Platform::SceneObject;

// Loads the operations template from the assets directory, instantiates it and plays one rewarded
// ad through to a press of its refuse button. Component types have to be registered and the clone
// remap installed before the template is loaded and copied, which SetUp sees to. The test then
// goes from the wired references to the callbacks that the button press triggers.
class OpsDataTest : public OpsTesting::OpsTest {
 protected:
  void SetUp() override {
    OpsTest::SetUp();
    Platform::TypeRegistry::ResetForTests();
    Platform::RegisterUiTypes();
    Ops::RegisterOpsTypes();
    Platform::InstallCloneRemap(runtime());
    db = std::make_unique<Platform::AssetDatabase>(
        std::make_unique<Platform::DirectoryAssetSource>("assets"));
  }
  // The database is released while the engine and the type registry still stand; the registry is
  // cleared last so that no types leak into other tests.
  void TearDown() override {
    db.reset();
    OpsTest::TearDown();
    Platform::TypeRegistry::ResetForTests();
  }
  // Depth first, a parent before its children, so the first match in that order wins. It walks
  // transforms and doesn't check whether an object is active.
  static SceneObject* Find(SceneObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (size_t i = 0; i < root.transform().childCount(); ++i)
      if (SceneObject* found = Find(root.transform().GetChild(i)->sceneObject(), name))
        return found;
    return nullptr;
  }

  std::unique_ptr<Platform::AssetDatabase> db;
};

TEST_F(OpsDataTest, TheTemplateWiresTheAdsAndTheirButtons) {
  Platform::ObjectTemplate* t = db->LoadTemplate("templates/ops/talvo_ops.template.json");
  ASSERT_NE(t, nullptr) << db->errors().front().Message();
  SceneObject& ops = Platform::Instantiate(*t);
  auto* ads = ops.GetComponent<Ops::TalvoAds>();
  auto* analytics = ops.GetComponent<Ops::TalvoAnalytics>();
  ASSERT_NE(ads, nullptr);
  ASSERT_NE(analytics, nullptr);
  Ops::FakeRewardedAd* rewarded = ads->fakeRewardedAd.get();
  ASSERT_NE(ads->fakeInterstitialAd.get(), nullptr);
  ASSERT_NE(rewarded, nullptr);
  ASSERT_NE(rewarded->countdownText.get(), nullptr);
  EXPECT_FALSE(rewarded->sceneObject().activeSelf());
  EXPECT_NE(analytics->analyticsMessageText.get(), nullptr);

  // Runs 906 frames before the ad is asked for.
  Seconds(15.1);
  std::vector<std::string> calls;
  ads->ShowRewardedAd([&] { calls.push_back("watched"); }, [&] { calls.push_back("canceled"); },
                      nullptr, "");
  // No frame runs between the request and this check, so the screen must open within the call
  // itself.
  ASSERT_TRUE(rewarded->sceneObject().activeSelf());
  SceneObject* refuse = Find(rewarded->sceneObject(), "Refuse Button");
  ASSERT_NE(refuse, nullptr);
  Frame();  // the screen's controls come alive with the screen
  refuse->GetComponent<Platform::Button>()->Press();
  // Comparing the whole list also proves that "watched" did not fire and that "canceled" fired
  // once.
  EXPECT_EQ(calls, (std::vector<std::string>{"canceled"}));
  EXPECT_FALSE(rewarded->sceneObject().activeSelf());
}

}  // namespace
