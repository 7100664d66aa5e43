// The publisher bridge: initialise once, banner once the SDK is ready, the level reports
// with the 0-based virtual index while the label shows it plus one, failures logged as they
// come; and the texture scroll.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/publisher/MaterialOffsetMover.h"
#include "game/publisher/PomelSDK.h"
#include "ops/Analytics/Events/LevelCompleteAnalyticsEvent.h"
#include "ops/Analytics/Events/LevelStartAnalyticsEvent.h"
#include "platform/publisher/LoggingPublisher.h"
#include "platform/publisher/Publisher.h"
#include "platform/render/Material.h"
#include "tests/game/flow/FlowFixture.h"

namespace {

using namespace FlowTesting;
using Platform::LogLevel;

class PublisherBridge : public FlowTest {
 protected:
  PublisherBridge() {
    Platform::Publisher::ResetForTests();
    PomelSDK::ResetForTests();
  }
  void TearDown() override {
    FlowTest::TearDown();
    PomelSDK::ResetForTests();
    Platform::Publisher::ResetForTests();
  }
  // The publisher's lines, without the prefix, in order.
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    const std::string prefix = Platform::LoggingPublisher::kPrefix;
    for (const std::string& m : log->Messages(LogLevel::Info)) {
      if (m.rfind(prefix, 0) == 0) out.push_back(m.substr(prefix.size()));
      if (m == "Inter time !!!") out.push_back(m);
    }
    return out;
  }
};

TEST_F(PublisherBridge, FirstLevelIsReportedAsZeroWhileTheLabelReadsLevelOne) {
  StartGame();
  Platform::SceneObject& sdk = Platform::SceneObject::Create("Publisher");
  sdk.AddComponent<PomelSDK>();
  Frame();
  shell.start->Press();
  Frame();
  EXPECT_EQ(shell.levelLabel->text(), "Level 1");
  EndGame();
  shell.claim->Press();
  Frame();
  EXPECT_EQ(Calls(), (std::vector<std::string>{
                         "Initialize applicationKey=(empty) debugMode=off", "SdkInitialized",
                         "LoadBanner autoShow=on", "LevelStarted level=0 parameters={}",
                         "Inter time !!!", "LevelCompleted level=0 parameters={}"}));
  // The second level starts as 1, after the claim loaded it (with a shell of its own).
  Platform::DestroyImmediate(*shell.root);
  shell = BuildShell();
  Frame();
  shell.start->Press();
  EXPECT_EQ(Calls().back(), "LevelStarted level=1 parameters={}");
}

// The game reports straight to the publisher; the framework's analytics events would put
// the relay's overlay text over the level title, so the bridge must not emit them.
struct AnalyticsEvents {
  int count = 0;
  void OnStart(Platform::Object*, const Talvo::Hestor::Common::Ops::LevelStartAnalyticsEvent&) {
    ++count;
  }
  void OnComplete(Platform::Object*,
                  const Talvo::Hestor::Common::Ops::LevelCompleteAnalyticsEvent&) {
    ++count;
  }
};

TEST_F(PublisherBridge, ReportsWithoutEmittingTheFrameworksAnalyticsEvents) {
  namespace EB = Talvo::Hestor::Common::EventBus;
  using Talvo::Hestor::Common::Ops::LevelCompleteAnalyticsEvent;
  using Talvo::Hestor::Common::Ops::LevelStartAnalyticsEvent;
  StartGame();
  AnalyticsEvents seen;
  EB::EventBus<LevelStartAnalyticsEvent>::AddListener({&seen, &AnalyticsEvents::OnStart});
  EB::EventBus<LevelCompleteAnalyticsEvent>::AddListener({&seen, &AnalyticsEvents::OnComplete});
  Platform::SceneObject::Create("Publisher").AddComponent<PomelSDK>();
  Frame();
  shell.start->Press();
  Frame();
  EndGame();
  shell.claim->Press();
  Frame();
  EB::EventBus<LevelStartAnalyticsEvent>::RemoveListener({&seen, &AnalyticsEvents::OnStart});
  EB::EventBus<LevelCompleteAnalyticsEvent>::RemoveListener({&seen, &AnalyticsEvents::OnComplete});
  EXPECT_EQ(Calls().back(), "LevelCompleted level=0 parameters={}");
  EXPECT_EQ(seen.count, 0);
}

TEST_F(PublisherBridge, AdFailuresAreLoggedUnchangedOnlyWhileTheBridgeIsEnabled) {
  Boot();
  Platform::SceneObject& sdk = Platform::SceneObject::Create("Publisher");
  PomelSDK& bridge = sdk.AddComponent<PomelSDK>();
  auto& stand = dynamic_cast<Platform::LoggingPublisher&>(Platform::Publisher::Current());
  stand.SimulateAdFailure("Banner failed: no fill (code 3)");
  EXPECT_TRUE(log->Contains(LogLevel::Info, "Banner failed: no fill (code 3)"));
  bridge.SetEnabled(false);
  stand.SimulateAdFailure("while disabled");
  EXPECT_FALSE(log->Contains(LogLevel::Info, "while disabled"));
}

TEST_F(FlowTest, MaterialOffsetMoverScrollsTheBaseMapAlongX) {
  Platform::SceneObject& belt = Platform::SceneObject::Create("Belt");
  belt.SetActive(false);
  Platform::MeshRenderer& renderer = belt.AddComponent<Platform::MeshRenderer>();
  renderer.material().SetTextureOffset(Platform::MaterialProperty::kBaseMap, {0.25f, 0.5f});
  MaterialOffsetMover& mover = belt.AddComponent<MaterialOffsetMover>();
  SetField(mover, "offsetMoveSpeed", 1.5f);
  belt.SetActive(true);
  Frame(60);  // one second of game time
  Platform::Vector2 offset = renderer.material().GetTextureOffset(Platform::MaterialProperty::kBaseMap);
  EXPECT_NEAR(offset.x, 0.25f - 1.5f, 1e-4f);
  EXPECT_FLOAT_EQ(offset.y, 0.5f);
}

}  // namespace
