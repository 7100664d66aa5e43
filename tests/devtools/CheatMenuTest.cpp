// The cheat menu from the game's template: the version gate behind its corner gesture,
// opening and closing by opacity with the time scale, closing before a level load, the
// level labels and typed commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/CheatMenu/CheatCommandSender.h"
#include "devtools/CheatMenu/CheatMenuCreator.h"
#include "devtools/CheatMenu/Version.h"
#include "platform/app/Application.h"
#include "tests/devtools/DevToolsFixture.h"

using namespace DevToolsTesting;
using namespace Talvo::Hestor::Common::Cheats;
using Platform::LogLevel;

namespace {

constexpr const char* kMenuTemplate = "templates/devtools/CheatMenu.template.json";

// Tests reach the menu in two ways. The gate test taps the corner of a creator that MakeCreator
// sets up with a chosen version, while the others call OpenMenu, which opens the menu directly and
// hands it back. Both need MakeCreator first, because it installs the game's resources that the
// menu template is loaded from.
class CheatMenuTest : public DevToolsTest {
 protected:
  // A creator for the top-right corner (540, 960), five taps within two seconds; with a
  // table that names `version` unless that is null.
  CheatMenuCreator& MakeCreator(const char* version) {
    Platform::AssetDatabase& resources = InstallGameResources();
    if (version) {
      GP::GameParameter p;
      p.name = "cheatMenuLastVersion";
      p.defaultValueString = version;
      p.parameterType = GP::GameParameterType::String;
      p.isSaved = false;
      MakeTable({p});
    }
    Platform::SceneObject& o = Platform::SceneObject::Create("Cheats");
    // The object stays inactive until the corner and the template are set, so the creator never
    // comes alive with unset fields.
    o.SetActive(false);
    auto& creator = o.AddComponent<CheatMenuCreator>();
    creator.pivot = Pivot::TopRight;
    creator.menuTemplate = resources.LoadTemplate(kMenuTemplate);
    o.SetActive(true);
    return creator;
  }
  CheatMenu& OpenMenu() {
    // Naming the application's own version keeps the version gate from deciding the outcome of
    // tests that are about the open menu.
    CheatMenuCreator& creator = MakeCreator(Platform::Application::version().c_str());
    creator.OpenCheatMenu();
    EXPECT_NE(creator.menu(), nullptr);
    return *creator.menu();
  }
  void TapCorner(int times) {
    // The tap lands 10 pixels in from the corner on both axes, about 14 pixels from (540, 960).
    for (int i = 0; i < times; ++i) Tap({530, 950});
  }
};

TEST_F(CheatMenuTest, VersionsCompareTheirFirstThreeNumbers) {
  struct Case {
    const char* a;
    const char* b;
    bool equal, aNewer;
  };
  // Pieces compare as numbers from left to right, and the first difference decides: 10.0.0 is
  // newer than 9.99.99 although "1" sorts before "9" as text, and 2.9.99 is older than 3.0.0
  // despite its larger later pieces. A fourth piece and anything after it have no effect.
  const std::vector<Case> cases = {
      {"3.8.17", "3.8.17", true, false},     {"3.8.17.2", "3.8.17", true, false},
      {"3.8.17", "3.8.17.9.1", true, false}, {"3.8.18", "3.8.17", false, true},
      {"3.8.16", "3.8.17", false, false},    {"3.9.0", "3.8.17", false, true},
      {"2.9.99", "3.0.0", false, false},     {"10.0.0", "9.99.99", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    auto a = Version::Parse(c.a), b = Version::Parse(c.b);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->IsEqual(*b), c.equal);
    EXPECT_EQ(a->NewerThan(*b), c.aNewer);
  }
  // Too few pieces, an empty piece, a letter, a sign and a trailing space each make the whole text
  // invalid; no piece falls back to zero.
  for (const char* bad : {"3.8", "", "3..17", "3.x.17", "3.8.-1", "3.8.17 "}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Version::Parse(bad));
  }
}

TEST_F(CheatMenuTest, GestureOpensTheMenuOnlyForTheConfiguredVersion) {
  // The rows are built from the running version, so they survive a version bump. The last row
  // still needs the application's first three numbers to differ from 3.8.17, since equal ones
  // would open the menu.
  const std::string own = Platform::Application::version();
  struct Case {
    const char* name;
    std::string configured;  // empty: no table at all
    bool opens;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"the application's version", own, true, {}},
      {"a fourth piece", own + ".4", true, {}},
      {"another version",
       "99.0.0",
       false,
       {"Cheat menu show last version: 99.0.0", "Current version: " + own}},
      {"no table: the default version",
       "",
       false,
       {"Game Parameter Table is null, defaultMaxVersion will be used: 3.8.17",
        "Cheat menu show last version: 3.8.17"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    DestroyEverything();
    CheatMenuCreator& creator = MakeCreator(c.configured.empty() ? nullptr : c.configured.c_str());
    // Starting from 0.5 makes the later reading of 0 proof that opening the menu paused the game.
    Platform::Time::SetTimeScale(0.5f);
    TapCorner(5);
    // This has to stop the test on a mismatch, because the rows that open go on to dereference the
    // menu.
    ASSERT_EQ(creator.menu() != nullptr, c.opens);
    for (const std::string& line : c.lines)
      EXPECT_TRUE(log->Contains(LogLevel::Info, line)) << line;
    if (!c.opens) continue;
    EXPECT_TRUE(creator.menu()->IsMenuOpen());
    EXPECT_EQ(Platform::Time::timeScale(), 0.0f);
    EXPECT_FALSE(creator.enabled());
  }

  Platform::AssetDatabase& resources = InstallGameResources();
  (void)resources;
  // A version that is present but malformed does not fall back to the default as a missing table
  // does: "3.8" has only two numbers, so the check refuses and logs an error.
  GP::GameParameter broken;
  broken.name = "cheatMenuLastVersion";
  broken.defaultValueString = "3.8";
  broken.parameterType = GP::GameParameterType::String;
  broken.isSaved = false;
  MakeTable({broken}, "Other Parameters");
  Platform::SceneObject& o = Platform::SceneObject::Create("Other Cheats");
  // This creator gets no corner and no template, as only its version check is called and no menu
  // is opened.
  auto& creator = o.AddComponent<CheatMenuCreator>();
  EXPECT_FALSE(creator.CheatMenuCheckVersion());
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to read the cheat menu's version '3.8' on 'Other Cheats': it "
                            "has fewer than three dot-separated numbers. Write it as three "
                            "dot-separated numbers such as 3.8.17."));
}

TEST_F(CheatMenuTest, OpeningPausesClosingAlwaysResumesAtOne) {
  Boot();
  // The first load gives level 0 and the next one level 1, which is where the "lvl1" and the
  // virtual index 1 in the labels below come from. Both loads come before the menu opens, so the
  // labels have a level to show.
  loader().LoadFirstLevel();
  loader().LoadNextLevel();
  // With 0.5 here, a close that restored the earlier scale would read 0.5 and could be told apart
  // from one that sets 1.
  Platform::Time::SetTimeScale(0.5f);
  CheatMenu& menu = OpenMenu();
  EXPECT_EQ(Platform::Time::timeScale(), 0.0f);
  EXPECT_EQ(menu.currentLevelInfoHandler->currentLevelNameText->text(), "Level name: lvl1");
  EXPECT_EQ(menu.currentLevelInfoHandler->currentVirtualLevelIndexText->text(),
            "Virtual level index: 1");

  menu.closeButton->Press();
  EXPECT_FALSE(menu.IsMenuOpen());
  EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
  // The closed menu still exists and is merely transparent, so its group must also stop taking
  // raycasts; otherwise it would swallow taps meant for the game beneath.
  auto* group = menu.sceneObject().GetComponent<Platform::CanvasGroup>();
  EXPECT_FALSE(group->blocksRaycasts);
  EXPECT_FALSE(group->interactable);

  // The level loader closes the menu before it loads; the chosen level keeps its index as
  // the virtual one.
  menu.OpenMenu();
  // Choosing an entry changes only the info text; the load waits for the button.
  menu.cheatLevelLoader->levelsDropdown->SetValue(3);
  EXPECT_EQ(menu.cheatLevelLoader->levelLoadInfoText->text(), "Go to lvl3");
  menu.cheatLevelLoader->loadSelectedLevelButton->Press();
  EXPECT_FALSE(menu.IsMenuOpen());
  EXPECT_EQ(loader().CurrentLevelIndex(), 3);
  // The virtual index jumps from 1 to 3 here, where counting one more load would give 2.
  EXPECT_EQ(loader().VirtualCurrentLevelIndex(), 3);
}

TEST_F(CheatMenuTest, TypedCommands) {
  struct Case {
    const char* typed;
    bool clears;
  };
  // The text is cut at spaces and its first piece must be exactly "clear", case included. Further
  // words are ignored, while " clear" starts with an empty piece and so is unknown.
  const std::vector<Case> cases = {
      {"clear", true}, {"clear everything now", true}, {" clear", false}, {"Clear", false},
      {"", false},
  };
  Boot();
  CheatMenu& menu = OpenMenu();
  auto* sender = menu.sceneObject().GetComponentInChildren<CheatCommandSender>();
  ASSERT_NE(sender, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The key is written again for every row, since a row that clears would otherwise leave
    // nothing for the next one to keep or delete.
    store().SetInt("CurrentMoney", 120);
    sender->commandInput->SetText(c.typed);
    sender->sendCommandButton->Press();
    EXPECT_EQ(store().HasKey("CurrentMoney"), !c.clears);
    EXPECT_EQ(menu.commandResultText->text(),
              c.clears
                  ? std::string("Deleted every stored setting.")
                  : "Unknown command \"" + std::string(c.typed) + "\". Known commands: clear.");
  }
  EXPECT_TRUE(log->Contains(LogLevel::Warning,
                            "Failed to run the cheat command on 'CheatMenu': Unknown command \" "
                            "clear\". Known commands: clear."));
  // Neighbouring spaces are not merged: each one separates, so two in a row leave an empty piece
  // between them.
  EXPECT_EQ(CheatCommandSender::Split("a  b"), (std::vector<std::string>{"a", "", "b"}));
}

}  // namespace
