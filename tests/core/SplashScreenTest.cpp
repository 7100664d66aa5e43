// The splash sequence: the four stages in order, each announced before its copies are
// made, the logo's fades, the three scene-load behaviours and the failures that end it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/EventBus/EventBus.h"
#include "core/EventBus/EventBusConfigModule.h"
#include "core/EventBus/EventBusResets.h"
#include "core/ModuleManagement/ModuleResets.h"
#include "core/SplashScreen/Events/SplashScreenLifetimeEvent.h"
#include "core/SplashScreen/SplashScene.h"
#include "core/SplashScreen/SplashScreenConfigModule.h"
#include "core/SplashScreen/SplashScreenController.h"
#include "core/Utility/BuildSceneList.h"
#include "core/Utility/ValueText.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/MemoryAssetSource.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/engine/Time.h"
#include "tests/support/EngineFixture.h"

using Platform::LogLevel;
using Platform::Object;
using Platform::SceneObject;
using Talvo::Hestor::Common::EventBus::EventBus;
using Talvo::Hestor::Common::EventBus::EventBusConfigModule;
using Talvo::Hestor::Common::EventBus::EventBusResets;
using Talvo::Hestor::Common::ModuleManagement::ModuleResets;
using Talvo::Hestor::Common::SplashScreen::SplashSceneLoadBehaviour;
using Talvo::Hestor::Common::SplashScreen::SplashScreenConfigModule;
using Talvo::Hestor::Common::SplashScreen::SplashScreenController;
using Talvo::Hestor::Common::SplashScreen::SplashScreenLifetimeStage;
using Talvo::Hestor::Common::SplashScreen::Events::SplashScreenLifetimeEvent;
using Talvo::Hestor::Common::Utility::BuildSceneList;
using Talvo::Hestor::Common::Utility::ValueText;

namespace {

// Runs the splash scene through the fixture's frames and records what happens. A listener on the
// event bus and the copies of the stage templates write to this one journal, so its order shows
// whether a stage is announced before its copies come alive. The journal is static because the
// copies are built from JSON and cannot be handed a pointer to the fixture. Each test sets up
// config, calls Bootstrap, loads the splash at index 0 and lets time run.
Testing::Journal& Calls() {
  static Testing::Journal calls;
  return calls;
}

// The root component of the stage templates: notes "created <label>" when a copy comes alive.
class StageMarker : public Platform::Component {
  PLATFORM_TYPE_NAME(StageMarker)
 public:
  // Filled from the template's JSON through Reflect. It has to be set before OnCreate runs, or the
  // journal line would lack its name.
  std::string label;
  void OnCreate() override { Calls().push_back("created " + label); }
  // The field name must match the "label" key in the JSON that Templates writes.
  void Reflect(Platform::Visitor& v) override { v.Field("label", label); }
};

class SplashScreenTest : public Testing::EngineTest {
 protected:
  void SetUp() override {
    Calls().clear();
    ModuleResets::ResetAllForTests();
    EventBusResets::ResetAllForTests();
    // The reset comes before the registration because it would otherwise drop StageMarker, which
    // the templates refer to by its type name.
    Platform::TypeRegistry::ResetForTests();
    Platform::RegisterType<StageMarker>();
    busConfig.Bootstrap();
    // Emit logging is turned off so that the exact comparison of Info messages sees the
    // controller's line and nothing from the bus.
    busConfig.SetLogEmit(false);
    // Makes a builder that puts one named object in the scene. The inner lambda copies the
    // pointer, which is to a string literal and so stays valid after SetUp returns.
    auto scene = [](const char* name) {
      return [name](Platform::Scene&) { SceneObject::Create(name); };
    };
    // The position in this list is the build index: the splash is 0, the next scene 1 and the
    // custom one 2.
    BuildSceneList::Install(runtime().scenes(),
                            {{Talvo::Hestor::Common::SplashScreen::kSplashScenePath,
                              Talvo::Hestor::Common::SplashScreen::BuildSplashScene},
                             {"scenes/next.scene", scene("Next")},
                             {"scenes/custom.scene", scene("Custom")}});
    // The listener is bound to this fixture, so the bus must be reset in TearDown before the
    // fixture goes away.
    EventBus<SplashScreenLifetimeEvent>::AddListener({this, &SplashScreenTest::OnStage});
  }
  void TearDown() override {
    // The engine is torn down first, while db_, from which the templates came, and the registries
    // are still there for objects on their way out.
    EngineTest::TearDown();
    db_.reset();
    EventBusResets::ResetAllForTests();
    ModuleResets::ResetAllForTests();
    Platform::TypeRegistry::ResetForTests();
  }

  void OnStage(Object* sender, const SplashScreenLifetimeEvent& e) {
    Calls().push_back("stage " + ValueText::Of(e.LifetimeStage));
    // stageTimes and senders grow together, so entry i of each belongs to the same announcement.
    stageTimes.push_back(Platform::Time::time());
    senders.push_back(sender);
  }
  // One frame runs before the lookup, so the sequence is already under way on return. The
  // controller is null if the scene has none.
  void StartSplash() {
    runtime().scenes().LoadScene(0);
    Frame();
    controller = Platform::FindObjectOfType<SplashScreenController>();
  }
  std::string ActiveScene() { return runtime().scenes().GetActiveScene().path(); }
  // One template per label whose root notes its creation.
  std::vector<Platform::ObjectTemplate*> Templates(const std::vector<std::string>& labels) {
    std::map<std::string, std::string> files;
    for (const std::string& label : labels) {
      // The label serves as file name, object name and marker text: "first" gives
      // templates/first.template.json with an object named first. It goes into the JSON unescaped,
      // so it must contain no quotes or backslashes.
      files["templates/" + label + ".template.json"] =
          R"({"objects": [{"name": ")" + label +
          R"(", "components": [{"type": "StageMarker", "label": ")" + label + R"("}]}]})";
    }
    // A second call in the same test would replace the database that the earlier templates came
    // from, so all labels are asked for in one call.
    db_ = std::make_unique<Platform::AssetDatabase>(
        std::make_unique<Platform::MemoryAssetSource>(std::move(files)));
    std::vector<Platform::ObjectTemplate*> out;
    for (const std::string& label : labels)
      out.push_back(db_->LoadTemplate("templates/" + label + ".template.json"));
    return out;
  }

  EventBusConfigModule busConfig;
  SplashScreenConfigModule config;
  SplashScreenController* controller = nullptr;
  std::vector<float> stageTimes;
  std::vector<Object*> senders;

 private:
  std::unique_ptr<Platform::AssetDatabase> db_;
};

TEST_F(SplashScreenTest, StagesComeInOrderEachBeforeItsCopiesAndThenTheSceneAtIndexOne) {
  auto templates = Templates({"first", "second", "last"});
  // Two templates before the fade-in also show that copies are made in list order.
  config.TemplatesToInstantiateBeforeFadeIn() = {templates[0], templates[1]};
  config.TemplatesToInstantiateAfterFadeOut() = {templates[2]};
  config.Bootstrap();
  StartSplash();
  ASSERT_NE(controller, nullptr);
  Platform::CanvasGroup* logo = controller->logo.get();
  ASSERT_NE(logo, nullptr);
  EXPECT_LT(logo->alpha, 0.05f) << "the fade starts from 0";

  // The durations are left at their defaults, which by the times below are 0.5 for the fade-in, 2
  // for the wait and 0.5 for the fade-out. One second therefore lands in the wait, where the logo
  // is fully shown, and 2.5 more reach 3.5, past the last stage at 3.0.
  runtime().RunFor(1.0);
  EXPECT_FLOAT_EQ(logo->alpha, 1) << "fully shown after the fade-in";
  runtime().RunFor(2.5);

  EXPECT_EQ(Calls(), (Testing::Journal{"stage BeforeFadeIn", "created first", "created second",
                                       "stage AfterFadeIn", "stage BeforeFadeOut",
                                       "stage AfterFadeOut", "created last"}));
  const float expected[] = {0, 0.5f, 2.5f, 3.0f};
  ASSERT_EQ(stageTimes.size(), 4u);
  // A stage can only be announced on a frame, so its time may miss the exact sum by a little. The
  // tolerance of 0.07 allows for that.
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(stageTimes[i], expected[i], 0.07f) << i;
  for (Object* sender : senders) EXPECT_EQ(sender, controller);
  EXPECT_EQ(log->Count(LogLevel::Error), 0u);
  EXPECT_TRUE(log->Contains(LogLevel::Info,
                            "SplashScreenController: SceneLoadBehaviour is SceneWithBuildIndexOne. "
                            "Will load scene at scenes/next.scene."));
  EXPECT_EQ(ActiveScene(), "scenes/next.scene");
}

TEST_F(SplashScreenTest, TheThreeSceneLoadBehaviours) {
  struct Case {
    SplashSceneLoadBehaviour behaviour;
    std::string scene;
    std::string line;
  };
  const std::vector<Case> cases = {
      {SplashSceneLoadBehaviour::Disabled, Talvo::Hestor::Common::SplashScreen::kSplashScenePath,
       "SplashScreenController: SceneLoadBehaviour is Disabled. Will not perform any scene load "
       "operations."},
      {SplashSceneLoadBehaviour::SceneWithBuildIndexOne, "scenes/next.scene",
       "SplashScreenController: SceneLoadBehaviour is SceneWithBuildIndexOne. Will load scene at "
       "scenes/next.scene."},
      {SplashSceneLoadBehaviour::CustomScene, "scenes/custom.scene",
       "SplashScreenController: SceneLoadBehaviour is CustomScene. Will load scene at "
       "scenes/custom.scene."},
  };
  // The shortened stages add up to 0.4 seconds, so the one second run for each case leaves time
  // for the scene load.
  config.SetFadeInDuration(0.1f);
  config.SetWaitDuration(0.2f);
  config.SetFadeOutDuration(0.1f);
  config.SetSceneToLoad("scenes/custom.scene");
  config.Bootstrap();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Cleared for each case because the Info messages are compared as a whole list, and lines from
    // the case before would break that.
    log->Clear();
    // The behaviour changes after Bootstrap and the next run still obeys it, so the controller
    // goes by the module's present settings and not by a copy taken at Bootstrap.
    config.SetSceneLoadBehaviour(c.behaviour);
    StartSplash();
    runtime().RunFor(1.0);
    EXPECT_EQ(ActiveScene(), c.scene);
    EXPECT_EQ(log->Messages(LogLevel::Info), std::vector<std::string>{c.line});
    EXPECT_EQ(log->Count(LogLevel::Error), 0u);
  }
}

TEST_F(SplashScreenTest, FailuresEndTheSequenceWhereTheyHappen) {
  // An unknown behaviour fails after the last stage.
  config.SetFadeInDuration(0);
  config.SetWaitDuration(0);
  config.SetFadeOutDuration(0);
  // The cast makes a value that the controller does not handle. The four stages still run, because
  // the behaviour is looked at after the last of them.
  config.SetSceneLoadBehaviour(static_cast<SplashSceneLoadBehaviour>(7));
  config.Bootstrap();
  StartSplash();
  runtime().RunFor(0.5);
  EXPECT_EQ(Calls().back(), "stage AfterFadeOut");
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to run a routine on 'Splash Canvas': SceneLoadBehaviour is out "
                            "of range with a value of 7."));
  // The routine failed before any load was asked for, so the splash scene is still active.
  EXPECT_EQ(ActiveScene(), Talvo::Hestor::Common::SplashScreen::kSplashScenePath);

  // Without the configuration module the first stage is announced, and nothing more.
  Calls().clear();
  log->Clear();
  // This drops the registration while the config object itself lives on. The first stage is
  // announced without needing the module, and the routine fails at the first lookup after it.
  SplashScreenConfigModule::ResetForTests();
  StartSplash();
  runtime().RunFor(1.0);
  EXPECT_EQ(Calls(), Testing::Journal{"stage BeforeFadeIn"});
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to run a routine on 'Splash Canvas': No instances of "
                            "SplashScreenConfigModule is registered! Make sure you have an "
                            "instance registered on the ModuleRegistry."));
}

}  // namespace
