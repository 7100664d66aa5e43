// The game's own data played in process: the game scene with its levels, shell, menus and
// upgrade buttons, driven by taps through the event system as a finger would. One run buys
// an upgrade, plays level 1 through its ending screen and claims; the claim opens level 2 on
// its own tutorial screen; the next run on the same settings continues with level 2 and the
// money and upgrade level of the first.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/EventBus/EventBusResets.h"
#include "core/InterfaceBus/InterfaceBusResets.h"
#include "core/ModuleManagement/Bootstrapper.h"
#include "core/ModuleManagement/ModuleResets.h"
#include "core/Utility/BuildSceneList.h"
#include "core/Utility/BuiltInResources.h"
#include "platform/app/Application.h"
#include "platform/app/Random.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneObject.h"
#include "platform/prefs/MemorySettingsStore.h"
#include "platform/prefs/Settings.h"
#include "platform/publisher/Publisher.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "tests/support/LogCapture.h"
#include "tools/AssetTypes.h"

namespace {

using Platform::Vector2;

// Screen points (pixels from the bottom left of 540 x 960) of the controls, from the
// shell's layout on the 1080 x 1920 reference canvas.
constexpr Vector2 kStartOrClaim{270, 105};
constexpr Vector2 kFirerateButton{270 - 375 * 0.5f, 280};

class GameData : public ::testing::Test {
 protected:
  GameData() {
    Platform::Settings::Install(std::make_unique<Platform::MemorySettingsStore>());
    Platform::Screen::ResetForTests();
    Platform::Screen::SetSize(540, 960);
  }
  ~GameData() override {
    Stop();
    Platform::Settings::ResetForTests();
    Platform::Screen::ResetForTests();
  }

  // One start of the app on the settings kept so far, up to the game scene's first frames.
  void Start() {
    Stop();
    Platform::Application::ResetForTests();
    Platform::Random::ResetForTests(7);
    Platform::TypeRegistry::ResetForTests();
    Platform::Publisher::ResetForTests();
    runtime_ = std::make_unique<Platform::Runtime>();
    assets_ = std::make_unique<Platform::AssetDatabase>("assets");
    Tools::RegisterAssetTypes();
    Talvo::Hestor::Common::ModuleManagement::Bootstrapper::RunStartupEntry(*assets_);
    // The game's own build list: the splash (with the publisher bridge) hands over to the
    // game scene after its fades.
    Talvo::Hestor::Common::Utility::BuildSceneList::Install(runtime_->scenes(),
                                                            assets_->LoadBuildList());
    runtime_->scenes().LoadScene(0);
    events_ = std::make_unique<Platform::EventSystem>(*runtime_);
    Frames(60 * 4);
  }
  void Stop() {
    events_.reset();
    runtime_.reset();
    assets_.reset();
    Talvo::Hestor::Common::Utility::BuiltInResources::Install(nullptr);
    Talvo::Hestor::Common::EventBus::EventBusResets::ResetAllForTests();
    Talvo::Hestor::Common::InterfaceBus::InterfaceBusResets::ResetAllForTests();
    Talvo::Hestor::Common::ModuleManagement::ModuleResets::ResetAllForTests();
    Platform::Application::ResetForTests();
  }

  void Frames(int n) { runtime_->RunFrames(static_cast<uint64_t>(n)); }
  // A finger pressed at `from`, moved to `to` over a quarter second, lifted.
  void Drag(Vector2 from, Vector2 to) {
    events_->Enqueue(Platform::InputEvent::Down(1, from));
    for (int i = 1; i <= 15; ++i) {
      Frames(1);
      events_->Enqueue(Platform::InputEvent::Move(1, from + (to - from) * (static_cast<float>(i) / 15)));
    }
    events_->Enqueue(Platform::InputEvent::Up(1, to));
    Frames(1);
  }
  void Tap(Vector2 p) {
    events_->Enqueue(Platform::InputEvent::Down(0, p));
    events_->Enqueue(Platform::InputEvent::Up(0, p));
    Frames(2);
  }

  // The first active object of that name (under `parent` when given).
  Platform::SceneObject* Find(const std::string& name, const std::string& parent = "") {
    for (Platform::Scene* scene : runtime_->scenes().LiveScenes()) {
      for (Platform::SceneObject* root : scene->GetRootObjects()) {
        if (Platform::SceneObject* found = Search(*root, name, parent, parent.empty())) return found;
      }
    }
    return nullptr;
  }
  // What the active label of that name reads; "(none)" when there is no such label shown.
  std::string Shown(const std::string& name, const std::string& parent = "") {
    Platform::SceneObject* o = Find(name, parent);
    auto* text = o ? o->GetComponent<Platform::Text>() : nullptr;
    return text ? text->text() : "(none)";
  }

  Testing::LogCapture log;

 private:
  static Platform::SceneObject* Search(Platform::SceneObject& o, const std::string& name,
                                       const std::string& parent, bool underParent) {
    if (!o.activeInHierarchy()) return nullptr;
    if (underParent && o.name() == name) return &o;
    const bool below = underParent || o.name() == parent;
    for (size_t i = 0; i < o.transform().childCount(); ++i) {
      if (auto* found = Search(o.transform().GetChild(i)->sceneObject(), name, parent, below))
        return found;
    }
    return nullptr;
  }

  std::unique_ptr<Platform::Runtime> runtime_;
  std::unique_ptr<Platform::AssetDatabase> assets_;
  std::unique_ptr<Platform::EventSystem> events_;
};

TEST_F(GameData, ALevelPlaysToItsClaimAndTheNextRunContinuesWithItsMoneyAndUpgrades) {
  Start();
  ASSERT_EQ(log->Count(Platform::LogLevel::Error), 0u) << log->Messages(Platform::LogLevel::Error).front();
  EXPECT_EQ(Shown("Level Title"), "Level 1");
  EXPECT_EQ(Shown("Money"), "100");
  EXPECT_EQ(Shown("Price", "Firerate Button"), "25");
  EXPECT_EQ(Shown("Level", "Firerate Button"), "Level 1");

  Tap(kFirerateButton);
  EXPECT_EQ(Shown("Money"), "75");
  EXPECT_EQ(Shown("Level", "Firerate Button"), "Level 2");

  Tap(kStartOrClaim);
  EXPECT_EQ(Find("Start", "Tutorial"), nullptr) << "the tutorial screen closed";
  EXPECT_EQ(Shown("Level", "Gameplay"), "Level 1");
  ASSERT_NE(Find("Player"), nullptr);
  // The reward panel shows the running sum during play.
  EXPECT_EQ(Shown("Reward"), "100");
  // The vehicle runs on to the end wall; touching it opens the ending screen, whose claim
  // button shows once the stars are in and the reward has counted up.
  for (int second = 0; second < 90 && !Find("Claim"); ++second) Frames(60);
  ASSERT_NE(Find("Claim"), nullptr) << "the vehicle never reached the end wall";
  // The claim must pay exactly what the panel shows.
  Frames(30);
  const std::string reward = Shown("Reward");  // "+ " and the reward
  const int paid = std::stoi(reward.substr(reward.rfind(' ') + 1));
  EXPECT_GE(paid, 100);
  Tap(kStartOrClaim);
  EXPECT_EQ(Shown("Money"), std::to_string(75 + paid));
  EXPECT_EQ(Shown("Level Title"), "Level 2") << "the next level opens on its tutorial screen";
  EXPECT_NE(Find("Start", "Tutorial"), nullptr);
  EXPECT_EQ(Find("Reward"), nullptr);
  EXPECT_EQ(log->Count(Platform::LogLevel::Error), 0u);

  Start();  // the next run on the same settings
  EXPECT_EQ(Shown("Level Title"), "Level 2");
  EXPECT_EQ(Shown("Money"), std::to_string(75 + paid));
  EXPECT_EQ(Shown("Level", "Firerate Button"), "Level 2");
  EXPECT_EQ(Shown("Price", "Firerate Button"), "50");
  EXPECT_EQ(log->Count(Platform::LogLevel::Error), 0u);
}

}  // namespace
