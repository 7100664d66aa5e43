// The validator on small asset folders: each fault that stops the game's start-up is
// reported, with the file and the JSON path, and so is a file that cannot be read.
#include "tools/AssetCheck.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "core/ModuleManagement/ModuleResets.h"
#include "levels/Databases/TemplateLevelDatabase.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/engine/Runtime.h"
#include "tools/AssetTypes.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/prefs/Settings.h"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// Builds small asset folders as maps from path to JSON text, writes them to a temporary folder and
// compares the errors of the asset check with the expected text. Most cases start from GoodFolder
// and change one thing, so the reported error can be traced to that change. The process-wide
// statics are reset before each check, because one test may run many checks in a row. Two tests go
// other ways: one checks a copy of the game's own data, and one loads a level list through the
// asset database directly.
const char* const kLocator = R"({"asset": "modules/LevelServiceLocator.asset.json"})";
const char* const kStartup = R"({"asset": "modules/StartupConfigurator.asset.json"})";
const char* const kDatabase = R"({"asset": "modules/TemplateLevelDatabase.asset.json"})";
const char* const kLoader = R"({"asset": "modules/TemplateLevelLoader.asset.json"})";

// The argument is pasted as raw JSON between the brackets, so callers supply the commas
// themselves. An empty string gives an empty list, and a bare null can be spliced in as an entry.
std::string Registry(const std::string& modules) {
  return R"({"type": "ModuleRegistry", "modules": [)" + modules + "]}";
}

// Level 2: a root, a timer from a template and `extra` objects after them.
std::string Level2(const std::string& extra) {
  // The extra text lands right after the second object, so it must be empty or begin with a comma.
  // The first object added this way has index 2, which is why errors about it read /objects/2.
  return R"({"name": "Level 2", "objects": [{"id": 1, "name": "Level 2"},
      {"id": 7, "name": "Short Timer", "template": "templates/timer.template.json", "parent": 1,
       "overrides": [{"component": "EndLevelAfterSeconds", "fields": {"seconds": 5}}]})" +
         extra + "]}";
}

// A folder that starts: a start-up preset, the level modules and one level.
Files GoodFolder() {
  // The order matters: the loader needs the locator to be registered already, and swapping them is
  // one of the failing cases below.
  const std::string all =
      std::string(kStartup) + ", " + kLocator + ", " + kDatabase + ", " + kLoader;
  return {
      {"resources/ModuleRegistry.asset.json", Registry(all)},
      {"modules/Preset.asset.json",
       R"({"type": "StartupConfigurationPreset", "TargetFrameRate": 60})"},
      {"modules/StartupConfigurator.asset.json",
       R"({"type": "StartupConfigurator", "fallbackPreset": {"asset": "modules/Preset.asset.json"},
           "platformPresets": {"LinuxPlayer": {"asset": "modules/Preset.asset.json"}}})"},
      {"modules/LevelServiceLocator.asset.json", R"({"type": "LevelServiceLocator"})"},
      {"modules/TemplateLevelDatabase.asset.json",
       R"({"type": "TemplateLevelDatabase",
           "Levels": [{"template": {"asset": "levels/level01.template.json"}},
                      {"template": {"asset": "levels/level02.template.json"}}]})"},
      {"modules/TemplateLevelLoader.asset.json", R"({"type": "TemplateLevelLoader"})"},
      {"levels/level01.template.json",
       R"({"name": "Level 1", "objects": [{"id": 1, "name": "Level 1", "components": []}]})"},
      {"levels/level02.template.json", Level2("")},
      {"templates/timer.template.json",
       R"({"objects": [{"id": 1, "name": "Timer", "components": [{"type": "EndLevelAfterSeconds"}]}]})"},
  };
}

// Owns the temporary folder of one test and the resets around it. Check does a whole round: wipe,
// write, reset, check. Tests that prepare the folder in another way must call Reset themselves
// before checking.
class AssetCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test processes that run at the same time out of each
    // other's folders.
    root_ = fs::temp_directory_path() /
            ("vr-asset-check-" + std::to_string(::getpid()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Platform::Log::SetConsoleEnabled(false);
  }
  void TearDown() override {
    Reset();
    std::error_code ec;
    // The error_code overload does not throw, so a folder that is missing or cannot be removed
    // does not fail the test.
    fs::remove_all(root_, ec);
  }
  static void Reset() {
    Talvo::Hestor::Common::ModuleManagement::ModuleResets::ResetAllForTests();
    Platform::Settings::ResetForTests();
    Platform::Application::ResetForTests();
    Platform::Log::ResetForTests();
    // Repeated after the log reset so that the console ends up off whatever that reset does to the
    // setting.
    Platform::Log::SetConsoleEnabled(false);
  }
  // Writes `files` into a fresh folder and checks it.
  Tools::AssetCheckResult Check(const Files& files) {
    std::error_code ec;
    // Without the wipe, a file that one case leaves out would still be there from the case before.
    fs::remove_all(root_, ec);
    fs::create_directories(root_);
    for (const auto& [path, text] : files) {
      // An output stream does not create missing folders, so the parent has to exist first.
      // Folders therefore appear only when some file lies in them.
      fs::create_directories((root_ / path).parent_path());
      // The temporary stream closes at the end of the statement, so the text is on disk before the
      // check reads it.
      std::ofstream(root_ / path) << text;
    }
    Reset();
    return Tools::CheckAssets(root_);
  }
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    // Each error ends in a newline, so no errors give an empty string and one error gives its text
    // plus "\n". Comparing the joined text thus also fixes the number of errors.
    for (const std::string& l : lines) out += l + "\n";
    return out;
  }
  fs::path root_;
};

TEST_F(AssetCheckTest, AFolderThatStartsHasNoErrors) {
  const Tools::AssetCheckResult result = Check(GoodFolder());
  EXPECT_EQ(Joined(result.errors), "");
  // GoodFolder holds nine files, and each one has to be counted, including the timer template that
  // is reached only through level 2.
  EXPECT_EQ(result.filesChecked, GoodFolder().size());
}

TEST_F(AssetCheckTest, WhatStopsTheStartUpIsReported) {
  struct Case {
    const char* name;
    Files changes;  // an empty text removes the file
    std::string expected;
  };
  const std::string registry = "resources/ModuleRegistry.asset.json";
  // Positions count from zero: with the start-up module first, the null entry after it is
  // modules[1]. The case without a resources folder removes the registry, the one file under
  // resources/, so Check never creates that folder.
  const std::vector<Case> cases = {
      {"an empty module list",
       {{registry, Registry("")}},
       "Failed to bootstrap 'resources/ModuleRegistry.asset.json': /modules: expected at least "
       "one module, found an empty list."},
      {"a null module list",
       {{registry, R"({"type": "ModuleRegistry", "modules": null})"}},
       "resources/ModuleRegistry.asset.json"},
      {"a null entry",
       {{registry, Registry(std::string(kStartup) + ", null, " + kLocator)}},
       "ModuleRegistry.modules[1] is not set"},
      {"a module listed twice",
       {{registry, Registry(std::string(kStartup) + ", " + kLocator + ", " + kDatabase + ", " +
                            kLocator + ", " + kLoader)}},
       "An instance of LevelServiceLocator was already registered!"},
      {"the loader before the locator (a misordered list)",
       {{registry,
         Registry(std::string(kStartup) + ", " + kLoader + ", " + kLocator + ", " + kDatabase)}},
       "Failed to run Bootstrap on 'Bootstrapper': No instances of LevelServiceLocator is "
       "registered!"},
      {"a second registry",
       {{"resources/Spare.asset.json",
         R"({"type": "ModuleRegistry", "name": "ModuleRegistry", "modules": [)" +
             std::string(kLocator) + "]}"}},
       "Multiple instances of ModuleRegistry found!"},
      {"no resources folder",
       {{registry, ""}},
       "Failed to load 'resources/': expected the folder of the built-in resources, found "
       "nothing there."},
      {"a null level template",
       {{"modules/TemplateLevelDatabase.asset.json",
         R"({"type": "TemplateLevelDatabase", "Levels": [{"template": null}]})"}},
       "Failed to check the levels of 'modules/TemplateLevelDatabase.asset.json': "
       "/Levels/0/template: expected an object template, found none."},
      {"an empty level list",
       {{"modules/TemplateLevelDatabase.asset.json",
         R"({"type": "TemplateLevelDatabase", "Levels": []})"}},
       "TemplateLevelDatabase (base): Level count is 0."},
      {"a null platform preset",
       {{"modules/StartupConfigurator.asset.json",
         R"({"type": "StartupConfigurator", "fallbackPreset": {"asset": "modules/Preset.asset.json"},
             "platformPresets": {"LinuxPlayer": null}})"}},
       "StartupConfigurator.platformPresets[LinuxPlayer] is not set."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new copy for each case keeps the changes from piling up.
    Files files = GoodFolder();
    for (const auto& [path, text] : c.changes) {
      if (text.empty()) {
        files.erase(path);
      } else {
        // Replaces a file of the good folder or adds a new one, as with the spare registry.
        files[path] = text;
      }
    }
    const std::string errors = Joined(Check(files).errors);
    // Looks for a part of the text, so further errors caused by the same fault do not fail the
    // case.
    EXPECT_NE(errors.find(c.expected), std::string::npos) << errors;
  }
}

// The game's own data with one change: what the game only meets once its scenes and first
// level run (a list it cannot index, a build list without scenes) is an error here too.
TEST_F(AssetCheckTest, TheGameSceneAndTheFirstLevelRunInTheCheck) {
  struct Case {
    const char* name;
    const char* file;
    const char* text;
    std::string expected;  // empty: the game's data passes
  };
  // A null file leaves the copy unchanged, so the first case fails as soon as the game's own data
  // has an error.
  const Case cases[] = {
      {"the game as it is", nullptr, nullptr, ""},
      {"an upgrade without prices", "data/upgrades/firerate.asset.json",
       R"({"type": "UpgradeableData", "upgradeableName": "Firerate", "upgradePrices": []})",
       "Failed to set up the upgrade button 'Firerate Button': "
       "UpgradeButton.upgradeableData.upgradePrices is empty. The button stays disabled.\n"},
      {"no scenes", "build.json", R"({"scenes": []})",
       "Failed to load the build list 'build.json': it lists no scene.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    fs::remove_all(root_, ec);
    // The folder was removed just before, since this copy would throw on files that already exist.
    // The copy creates it again.
    fs::copy(VR_GAME_ASSETS_DIR, root_, fs::copy_options::recursive);
    // Overwrites the whole file with the new text rather than merging the two.
    if (c.file) std::ofstream(root_ / c.file, std::ios::trunc) << c.text;
    Reset();
    EXPECT_EQ(Joined(Tools::CheckAssets(root_).errors), c.expected);
  }
}

// A designer's typical slip in a level is one error, with the object's id and name beside
// its position, and costs that level only: the start-up passes without it.
TEST_F(AssetCheckTest, OneMistakeInALevelIsOneError) {
  struct Case {
    const char* name;
    std::string level2;
    std::string expected;
  };
  // The timer is the second object, hence index 1 beside id 7. The first three cases share this
  // prefix; the last two add a third object and spell out /objects/2.
  const std::string at = "Failed to load 'levels/level02.template.json': /objects/1 (id 7, \"Short Timer\")";
  // For the duplicate id the later object is the one at fault: the error sits on /objects/2 and
  // mentions /objects/1 as the other holder.
  const std::vector<Case> cases = {
      {"misspelt field",
       R"({"name": "Level 2", "objects": [{"id": 1, "name": "Level 2"},
           {"id": 7, "name": "Short Timer", "template": "templates/timer.template.json",
            "parent": 1, "overrides": [{"component": "EndLevelAfterSeconds",
                                        "fields": {"secnods": 5}}]}]})",
       at + "/overrides/0/fields/secnods: expected one of the fields of EndLevelAfterSeconds "
            "(seconds, isSuccess), found an unknown field (did you mean \"seconds\"?)."},
      {"wrong template path",
       R"({"name": "Level 2", "objects": [{"id": 1, "name": "Level 2"},
           {"id": 7, "name": "Short Timer", "template": "templates/timre.template.json",
            "parent": 1}]})",
       at + "/template: expected the path of an existing file, found "
            "\"templates/timre.template.json\" (nothing there)."},
      {"number as string",
       R"({"name": "Level 2", "objects": [{"id": 1, "name": "Level 2"},
           {"id": 7, "name": "Short Timer", "template": "templates/timer.template.json",
            "parent": 1, "overrides": [{"component": "EndLevelAfterSeconds",
                                        "fields": {"seconds": "5"}}]}]})",
       at + "/overrides/0/fields/seconds: expected a number, found \"5\"."},
      {"wrong-case upgrade name",
       Level2(R"(, {"id": 8, "name": "Open Gate", "parent": 1,
                   "components": [{"type": "UpgradeGate", "upgradeName": "FireRate"}]})"),
       "Failed to load 'levels/level02.template.json': /objects/2 (id 8, \"Open Gate\")/"
       "components/0/upgradeName: expected one of Firerate, Distance, Capacity, Size, Power "
       "(case matters), found \"FireRate\" (did you mean \"Firerate\"?)."},
      {"duplicate id", Level2(R"(, {"id": 7, "name": "Spare", "parent": 1})"),
       "Failed to load 'levels/level02.template.json': /objects/2 (id 7, \"Spare\")/id: "
       "expected an id that no other object of this file has, found 7 (also the id of /objects/1)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Files files = GoodFolder();
    files["levels/level02.template.json"] = c.level2;
    const Tools::AssetCheckResult result = Check(files);
    // The whole text must match, so a second error, for instance from the level list that refers
    // to this file, would fail the case.
    EXPECT_EQ(Joined(result.errors), c.expected + "\n");
  }
}

// As the game loads it (the level's file first met inside the list): the list keeps the
// levels that loaded; a mistake in the list's own entry still fails the list.
TEST_F(AssetCheckTest, ALevelListLeavesOutOnlyLevelsWhoseFilesFail) {
  using Talvo::Hestor::Common::LevelManagement::Databases::TemplateLevelDatabase;
  // The misspelt key "nmae" in the added object makes the level file fail, while the list that
  // refers to it stays correct.
  const std::string brokenLevel = Level2(R"(, {"id": 8, "parent": 1, "nmae": "x"})");
  const std::string database = "modules/TemplateLevelDatabase.asset.json";
  Files files = GoodFolder();
  files["levels/level02.template.json"] = brokenLevel;
  Check(files);  // writes the folder
  // The check has just run a start-up of its own, so the statics are reset again before the direct
  // load.
  Reset();
  {
    // The inner scope destroys the database and then the runtime before the folder is rewritten
    // and the statics are reset for the second half.
    Platform::Runtime runtime;
    Tools::RegisterAssetTypes();
    Platform::AssetDatabase db(root_);
    auto* levels = db.Load<TemplateLevelDatabase>(database);
    ASSERT_NE(levels, nullptr);
    // The list names two levels; the broken one is dropped instead of leaving an empty entry. The
    // assertion also guards the index below.
    ASSERT_EQ(levels->Levels().size(), 1u);
    EXPECT_EQ(levels->Levels()[0].Name(), "Level 1");
    ASSERT_EQ(db.errors().size(), 1u);
    // The error is filed under the level's own file, not under the list that refers to it.
    EXPECT_EQ(db.errors()[0].file, "levels/level02.template.json");
    EXPECT_EQ(db.errors()[0].followOn, 0u) << "nothing else failed with it";
  }
  // Level 2 is still broken here, and its entry now has a mistake of its own in levelType. The
  // entry has index 1, which gives the path /Levels/1/levelType.
  files[database] = R"({"type": "TemplateLevelDatabase",
      "Levels": [{"template": {"asset": "levels/level01.template.json"}},
                 {"template": {"asset": "levels/level02.template.json"}, "levelType": "Hard"}]})";
  Check(files);
  Reset();
  {
    Platform::Runtime runtime;
    Tools::RegisterAssetTypes();
    Platform::AssetDatabase db(root_);
    // A mistake in the list itself yields no list at all, although its first entry is fine.
    EXPECT_EQ(db.Load<TemplateLevelDatabase>(database), nullptr);
    ASSERT_FALSE(db.errors().empty());
    // The last error is examined because the broken level file may have reported its own before
    // it.
    EXPECT_EQ(db.errors().back().file, database);
    EXPECT_EQ(db.errors().back().path, "/Levels/1/levelType");
  }
}

TEST_F(AssetCheckTest, AFileThatCannotBeReadIsReportedNotSkipped) {
  Check(GoodFolder());
  // Opening a FIFO for reading normally blocks until a writer appears, so a checker that simply
  // opened it would hang here. It is made after Check because a Files map can describe only
  // regular files.
  ASSERT_EQ(::mkfifo((root_ / "modules/Pipe.asset.json").c_str(), 0600), 0);
  // The target is never written, so the link dangles.
  fs::create_symlink(root_ / "levels/gone.template.json", root_ / "levels/level03.template.json");
  Reset();
  // Calls the checker directly, since Check would wipe the folder and with it the FIFO and the
  // link.
  const std::string errors = Joined(Tools::CheckAssets(root_).errors);
  EXPECT_NE(errors.find("Failed to load 'modules/Pipe.asset.json': expected a file that can be "
                        "read, found a FIFO."),
            std::string::npos)
      << errors;
  EXPECT_NE(errors.find("Failed to load 'levels/level03.template.json': expected a file that "
                        "can be read, found a link that leads nowhere."),
            std::string::npos)
      << errors;
}

}  // namespace
