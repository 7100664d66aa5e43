// The debug menu and its secret trigger, from the game's own resources: the corner-tap
// gesture in real time, pausing and restoring the time scale, the hidden overlays shared
// by every menu, and the level drop-down.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devtools/DebugMenu/DebugMenuSecretTrigger.h"
#include "devtools/DebugMenu/DebugMenuStartup.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIFactory.h"
#include "tests/devtools/DevToolsFixture.h"

using namespace DevToolsTesting;
using Talvo::Hestor::Common::Debugging::DebugMenu;
using Talvo::Hestor::Common::Debugging::DebugMenuSecretTrigger;
using Talvo::Hestor::Common::Debugging::DebugMenuStartup;

namespace {

class DebugMenuTest : public DevToolsTest {
 protected:
  // A trigger copied from the game's resource, with the resource's values (top-left
  // corner, radius 100, five taps within two seconds).
  DebugMenuSecretTrigger& MakeTrigger() {
    Platform::AssetDatabase& resources = InstallGameResources();
    auto found = resources.LoadAll<Platform::ObjectTemplate>("DebugMenuSecretTrigger");
    EXPECT_EQ(found.size(), 1u);
    return *Platform::Instantiate(*found.front()).GetComponent<DebugMenuSecretTrigger>();
  }
  DebugMenu* Menu() { return Platform::FindObjectOfType<DebugMenu>(); }
  void TapCorner(int times, Platform::Vector2 at = {10, 950}, bool withinOneFrame = false) {
    for (int i = 0; i < times; ++i) Tap(at, withinOneFrame);
  }
};

TEST_F(DebugMenuTest, CornerTapsInRealTime) {
  struct Case {
    const char* name;
    std::vector<int> series;  // taps per series, the duration apart
    Platform::Vector2 at;
    bool opens;
    bool withinOneFrame = false;
  };
  // The corner is (0, 960); (60, 880) is exactly 100 pixels from it.
  const std::vector<Case> cases = {
      {"five quick taps", {5}, {10, 950}, true},
      {"five taps, each pressed and released in one frame", {5}, {10, 950}, true, true},
      {"four, a pause, four more", {4, 4}, {10, 950}, false},
      {"exactly at the radius", {5}, {60, 880}, false},
      {"just inside the radius", {5}, {59.9f, 880}, true},
      {"far from the corner", {5}, {270, 480}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    DestroyEverything();
    DebugMenuSecretTrigger& trigger = MakeTrigger();
    Platform::Time::SetTimeScale(0);  // the gesture counts real time, so a paused game works
    for (size_t i = 0; i < c.series.size(); ++i) {
      if (i) Wait(trigger.duration);
      TapCorner(c.series[i], c.at, c.withinOneFrame);
    }
    EXPECT_EQ(Menu() != nullptr, c.opens);
    if (c.opens) {
      EXPECT_TRUE(trigger.tapTimes().empty());
    }
  }
}

TEST_F(DebugMenuTest, MenuPausesAndRestoresTheTimeScaleAndNeedsANewSeriesAfterClosing) {
  Boot();
  DebugMenuSecretTrigger& trigger = MakeTrigger();
  Platform::Time::SetTimeScale(0.5f);
  TapCorner(5);
  DebugMenu* menu = Menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Platform::Time::timeScale(), 0.0f);
  EXPECT_FALSE(trigger.enabled());
  TapCorner(5);  // not counted while a menu exists
  EXPECT_EQ(Platform::FindObjectsOfType<DebugMenu>().size(), 1u);

  menu->CloseDebugMenu();
  Frame();
  EXPECT_EQ(Menu(), nullptr);
  EXPECT_EQ(Platform::Time::timeScale(), 0.5f);
  EXPECT_TRUE(trigger.enabled());
  TapCorner(4);
  EXPECT_EQ(Menu(), nullptr);
  EXPECT_EQ(trigger.tapTimes().size(), 4u);
  TapCorner(1);
  EXPECT_NE(Menu(), nullptr);
}

TEST_F(DebugMenuTest, HiddenOverlaysStayHiddenForTheNextMenu) {
  Boot();
  InstallGameResources();
  Platform::Canvas& hud = Platform::UIFactory::CreateCanvas("HUD");
  DebugMenu* first = DebugMenuSecretTrigger::OpenDebugMenu();
  ASSERT_NE(first, nullptr);
  first->ToggleUI();
  EXPECT_FALSE(hud.enabled());
  EXPECT_TRUE(first->canvas->enabled());
  first->CloseDebugMenu();
  Frame();

  DebugMenu* second = DebugMenuSecretTrigger::OpenDebugMenu();
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(DebugMenu::uiEnabled);
  EXPECT_FALSE(hud.enabled());
  EXPECT_TRUE(second->canvas->enabled());
  second->ToggleUI();
  EXPECT_TRUE(hud.enabled());
}

TEST_F(DebugMenuTest, LevelDropDownLoadsByLevelNumberAndKeepsTheVirtualCount) {
  Boot();
  loader().LoadFirstLevel();
  InstallGameResources();
  DebugMenu* menu = DebugMenuSecretTrigger::OpenDebugMenu();
  ASSERT_NE(menu, nullptr);
  Frame();
  std::vector<std::string> options;
  for (const auto& o : menu->levelDropdown->options) options.push_back(o.text);
  EXPECT_EQ(options, (std::vector<std::string>{"1", "2", "3", "4", "5"}));

  menu->levelDropdown->SetValue(2);
  menu->LoadLevelWithIndex();
  EXPECT_EQ(loader().CurrentLevelIndex(), 2);
  EXPECT_EQ(loader().VirtualCurrentLevelIndex(), 1);
  menu->levelDropdown->SetValue(0);
  menu->LoadLevelWithIndex();
  EXPECT_EQ(loader().CurrentLevelIndex(), 0);
  EXPECT_EQ(loader().VirtualCurrentLevelIndex(), 2);

  menu->LoadNextLevel();
  EXPECT_EQ(loader().CurrentLevelIndex(), 1);
  EXPECT_EQ(store().GetInt(LevelTesting::Keys::LastSuccessfulLevelIndex), 0);
  menu->DeleteSaves();
  EXPECT_FALSE(store().HasKey(LevelTesting::Keys::LastSuccessfulLevelIndex));
}

// The menu is there from the splash screen on, before the game has loaded a level: a level
// loaded then would go into the splash scene and vanish with it, leaving the loader holding
// a destroyed level. Until the first level is in, the level buttons only say why not.
TEST_F(DebugMenuTest, LevelButtonsWaitForTheGamesFirstLevel) {
  Boot();
  InstallGameResources();
  DebugMenu* menu = DebugMenuSecretTrigger::OpenDebugMenu();
  ASSERT_NE(menu, nullptr);
  Frame();
  menu->LoadNextLevel();
  menu->ReloadCurrentLevel();
  menu->levelDropdown->SetValue(2);
  menu->LoadLevelWithIndex();
  Frame();
  EXPECT_FALSE(loader().HasFirstLevelOfTheSessionLoaded());
  EXPECT_EQ(log->Count(Platform::LogLevel::Error), 0u);
  EXPECT_TRUE(log->Contains(Platform::LogLevel::Warning,
                            "Failed to load the next level from the debug menu: the game has not "
                            "loaded its first level yet."));
  loader().LoadFirstLevel();
  menu->LoadNextLevel();
  EXPECT_EQ(loader().CurrentLevelIndex(), 1);
}

TEST_F(DebugMenuTest, AGamesOwnMenuTakesPrecedence) {
  Boot();
  auto menu = [](const char* name) {
    return std::string(R"({"name": ")") + name + R"(", "objects": [{"id": 1, "name": ")" + name +
           R"(", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
           {"type": "DebugMenu"}]}]})";
  };
  for (bool withOverride : {false, true}) {
    SCOPED_TRACE(withOverride);
    std::map<std::string, std::string> files{
        {"resources/DebugMenu.template.json", menu("DebugMenu")}};
    if (withOverride) files["resources/MyGameMenu.template.json"] = menu("DebugMenuOverride");
    Platform::AssetDatabase resources(std::make_unique<Platform::MemoryAssetSource>(files));
    Talvo::Hestor::Common::Utility::BuiltInResources::Install(&resources);
    DebugMenu* opened = DebugMenuSecretTrigger::OpenDebugMenu();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->name(), withOverride ? "DebugMenuOverride" : "DebugMenu");
    Platform::DestroyImmediate(&opened->sceneObject());
    Talvo::Hestor::Common::Utility::BuiltInResources::Install(nullptr);
  }
}

TEST_F(DebugMenuTest, DevelopmentBuildsCreateTheTriggerAfterTheFirstSceneLoad) {
  if (!DebugMenuStartup::IsCompiledIn()) GTEST_SKIP() << "built without the development flag";
  Boot();
  InstallGameResources();
  runtime().scenes().SetBuildList({{"first", nullptr}, {"second", nullptr}});
  DebugMenuStartup::Install(runtime().scenes());
  EXPECT_EQ(Platform::FindObjectOfType<DebugMenuSecretTrigger>(), nullptr);
  runtime().scenes().LoadScene(0);
  Frame();
  EXPECT_EQ(Platform::FindObjectsOfType<DebugMenuSecretTrigger>().size(), 1u);
  runtime().scenes().LoadScene(1);  // one trigger for the run, kept across loads
  Frame();
  EXPECT_EQ(Platform::FindObjectsOfType<DebugMenuSecretTrigger>().size(), 1u);
  TapCorner(5);
  EXPECT_NE(Menu(), nullptr);
}

}  // namespace
