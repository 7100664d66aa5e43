// The live edit loop on a copy of the game's data, in process: an edit to the running
// level reloads it with the changed object, the money kept; an edit with a mistake is
// shown and logged, and play goes on with the data loaded before.
#include "app/AssetWatch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/EventBus/EventBusResets.h"
#include "core/InterfaceBus/InterfaceBusResets.h"
#include "core/ModuleManagement/Bootstrapper.h"
#include "core/ModuleManagement/ModuleResets.h"
#include "core/Utility/BuildSceneList.h"
#include "core/Utility/BuiltInResources.h"
#include "platform/app/Application.h"
#include "platform/app/Random.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/engine/SceneObject.h"
#include "platform/prefs/MemorySettingsStore.h"
#include "platform/prefs/Settings.h"
#include "platform/publisher/Publisher.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "tests/support/LogCapture.h"
#include "tools/AssetTypes.h"

namespace {

namespace fs = std::filesystem;

// Builds the whole game anew around a private copy of the assets, so the test can edit files
// without touching the real ones.
class AssetWatchTest : public ::testing::Test {
 protected:
  AssetWatchTest() {
    // One folder per process: other checkouts on the machine may run this test at once.
    root_ = fs::temp_directory_path() / ("vr-watch-" + std::to_string(::getpid()));
    // A killed run with the same process id may have left its folder behind, and its edited files
    // would mix with the fresh copy.
    fs::remove_all(root_);
    fs::copy("assets", root_, fs::copy_options::recursive);
    // Settings live in memory, so the money set by the test reaches no player's store. The global
    // state is put in place before the Runtime is built.
    Platform::Settings::Install(std::make_unique<Platform::MemorySettingsStore>());
    Platform::Screen::ResetForTests();
    Platform::Screen::SetSize(540, 960);
    Platform::Application::ResetForTests();
    // A fixed seed gives the random numbers the same start on each run.
    Platform::Random::ResetForTests(7);
    Platform::TypeRegistry::ResetForTests();
    Platform::Publisher::ResetForTests();
    runtime_ = std::make_unique<Platform::Runtime>();
    assets_ = std::make_unique<Platform::AssetDatabase>(root_);
    Tools::RegisterAssetTypes();
    Talvo::Hestor::Common::ModuleManagement::Bootstrapper::RunStartupEntry(*assets_);
    Talvo::Hestor::Common::Utility::BuildSceneList::Install(runtime_->scenes(),
                                                            assets_->LoadBuildList());
    runtime_->scenes().LoadScene(0);
    // A poll interval longer than the test: it polls when told to.
    watch_ = std::make_unique<App::AssetWatch>(*runtime_, *assets_, root_, 1e9);
    runtime_->RunFrames(60 * 4);  // past the splash, into level 1
  }
  // The watch goes first because it was given the runtime and the assets. The explicit resets also
  // set the order: left to the members, assets_ would be destroyed before runtime_, as it is
  // declared after it.
  ~AssetWatchTest() override {
    watch_.reset();
    runtime_.reset();
    assets_.reset();
    Talvo::Hestor::Common::Utility::BuiltInResources::Install(nullptr);
    Talvo::Hestor::Common::EventBus::EventBusResets::ResetAllForTests();
    Talvo::Hestor::Common::InterfaceBus::InterfaceBusResets::ResetAllForTests();
    Talvo::Hestor::Common::ModuleManagement::ModuleResets::ResetAllForTests();
    Platform::Application::ResetForTests();
    Platform::Settings::ResetForTests();
    Platform::Screen::ResetForTests();
    // With an error code, remove_all reports a failed delete instead of throwing, and an exception
    // leaving a destructor would end the whole test program.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // Replaces the first `from` in a data file by `to`.
  void Edit(const std::string& file, const std::string& from, const std::string& to) {
    std::ifstream in(root_ / file);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    const size_t at = s.find(from);
    // ASSERT leaves just this function, with the file unchanged; the test itself runs on and fails
    // at its next check as well.
    ASSERT_NE(at, std::string::npos) << from;
    s.replace(at, from.size(), to);
    // The temporary stream is closed at the end of this statement, so the new text is in the file
    // before the test polls.
    std::ofstream(root_ / file, std::ios::trunc) << s;
  }
  // Looks through the live scenes for an object that is active together with its parents; one that
  // is there but inactive counts as absent.
  bool Exists(const std::string& name) {
    for (Platform::Scene* scene : runtime_->scenes().LiveScenes())
      for (Platform::SceneObject* root : scene->GetRootObjects())
        if (Search(*root, name)) return true;
    return false;
  }
  // Depth first, the object itself before its children.
  static bool Search(Platform::SceneObject& o, const std::string& name) {
    if (o.name() == name && o.activeInHierarchy()) return true;
    for (size_t i = 0; i < o.transform().childCount(); ++i)
      if (Search(o.transform().GetChild(i)->sceneObject(), name)) return true;
    return false;
  }

  // As a member it is constructed before the constructor's body runs, so it is already there while
  // the game starts.
  Testing::LogCapture log;
  fs::path root_;
  std::unique_ptr<Platform::Runtime> runtime_;
  std::unique_ptr<Platform::AssetDatabase> assets_;
  std::unique_ptr<App::AssetWatch> watch_;
};

// The steps build on each other: each edit looks for text that the step before left in the file.
TEST_F(AssetWatchTest, AnEditReloadsTheLevelAndAMistakeKeepsTheOldData) {
  ASSERT_TRUE(Exists("Level 1 (tutorial)"));
  Platform::Settings::Current().SetInt("money", 1234);
  // Without an edit a poll must report no change, which shows that the later Reloaded comes from
  // the edit.
  EXPECT_EQ(watch_->Poll(), App::AssetWatch::Result::Unchanged);

  Edit("levels/level01.template.json", "\"Level 1 (tutorial)\"", "\"Level 1 (watched)\"");
  EXPECT_EQ(watch_->Poll(), App::AssetWatch::Result::Reloaded);
  runtime_->RunFrames(60);
  EXPECT_TRUE(Exists("Level 1 (watched)"));
  EXPECT_FALSE(Exists("Level 1 (tutorial)"));
  EXPECT_EQ(Platform::Settings::Current().GetInt("money", 0), 1234) << "money is kept";

  // The file stays valid JSON; the fault is a key the level's data does not know, so this tests
  // the check of the fields and not the parser.
  Edit("levels/level01.template.json", "{\"id\": 1, \"name\"", "{\"id\": 1, \"nmae\"");
  EXPECT_EQ(watch_->Poll(), App::AssetWatch::Result::Rejected);
  runtime_->RunFrames(60);
  // Just the end of the message is compared, because the data folder's name changes with the
  // process id.
  EXPECT_NE(watch_->error().find("level01.template.json': /objects/0 (id 1)/nmae"),
            std::string::npos)
      << watch_->error();
  EXPECT_TRUE(Exists("Level 1 (watched)")) << "play goes on with the data loaded before";
  EXPECT_TRUE(Exists("Data Error Overlay"));
  EXPECT_TRUE(log->Contains(Platform::LogLevel::Error, watch_->error()));

  // The text is now the same as after the first edit, the data still in play, yet the poll must
  // report a reload, and that clears the overlay.
  Edit("levels/level01.template.json", "{\"id\": 1, \"nmae\"", "{\"id\": 1, \"name\"");
  EXPECT_EQ(watch_->Poll(), App::AssetWatch::Result::Reloaded);
  runtime_->RunFrames(2);
  EXPECT_FALSE(Exists("Data Error Overlay")) << "the overlay goes once the data loads";
}

}  // namespace
