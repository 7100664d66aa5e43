// The two concrete loaders: the template loader's copy at the scene root with a zero local
// pose and its end-of-frame removal, and the scene loader in replace and add mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/Math.h"
#include "tests/levels/LevelFixture.h"

using namespace LevelTesting;
using Platform::LogLevel;

namespace {

// Drives a loader through first, next and repeated loads, then compares what stands in the scene
// with what was logged. The template tests start from the fixture's Boot(), while the scene tests
// wire up their own modules in Start(), because Boot() creates the template loader and its
// database. Loads and removals finish with the frame, so a check placed before Frame() sees the
// state in between and a check after it sees the settled one.
class TemplateLevelLoaderTest : public LevelTest {};

// The fixture poses every template root at (1, 2, 3), turned by 90 degrees and scaled by 2. A zero
// position and an identity rotation therefore prove a reset, and a scale of 2 proves that the
// reset leaves the scale alone.
TEST_F(TemplateLevelLoaderTest, CopyAtTheSceneRootWithAZeroLocalPose) {
  Boot();
  loader().LoadFirstLevel();
  Platform::SceneObject* copy = loader().CurrentLevelRuntime().get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Level 0");
  EXPECT_EQ(copy->parent(), nullptr);
  EXPECT_EQ(copy->scene(), runtime().scenes().GetActiveScene().get());
  EXPECT_EQ(copy->transform().localPosition(), Platform::Vector3(0, 0, 0));
  EXPECT_EQ(copy->transform().localRotation(), Platform::Quaternion(1, 0, 0, 0));
  EXPECT_EQ(copy->transform().localScale(), Platform::Vector3(2, 2, 2)) << "the scale stays";
  // The one child is the template's "Track" object, so the hierarchy below the root is copied too.
  EXPECT_EQ(copy->transform().childCount(), 1u);
  const auto infos = log->Messages(LogLevel::Info);
  // Gives the position of a log line, or infos.size() when the line was never logged.
  const auto at = [&](const std::string& line) {
    return std::find(infos.begin(), infos.end(), line) - infos.begin();
  };
  EXPECT_LT(at("TemplateLevelLoader: Loading lvl0"), at("TemplateLevelLoader: Cleaning up"));
  // Without this bound the order check above would also pass if "Cleaning up" were absent, since
  // an absent line sorts last.
  EXPECT_LT(at("TemplateLevelLoader: Cleaning up"), static_cast<long>(infos.size()));
}

TEST_F(TemplateLevelLoaderTest, ThePreviousCopyGoesAtTheEndOfTheFrame) {
  Boot();
  loader().LoadFirstLevel();
  // Finishes the first load's frame, so that the log cleared next holds nothing but lines of the
  // second load.
  Frame();
  log->Clear();

  loader().LoadNextLevel();

  // LevelCopies() also counts objects waiting for destruction, which is why "Level 0" still
  // appears before Frame().
  EXPECT_EQ(LevelCopies(), (std::vector<std::string>{"Level 0", "Level 1"}))
      << "old and new level exist side by side for the rest of the frame";
  const auto infos = log->Messages(LogLevel::Info);
  const auto unloading =
      std::find(infos.begin(), infos.end(), "TemplateLevelLoader: Unloading Level 0");
  const auto loading = std::find(infos.begin(), infos.end(), "TemplateLevelLoader: Loading lvl1");
  // Both lines must exist before their iterators are compared; end() would make the order check
  // meaningless.
  ASSERT_NE(unloading, infos.end());
  ASSERT_NE(loading, infos.end());
  EXPECT_LT(unloading, loading);

  Frame();
  EXPECT_EQ(LevelCopies(), std::vector<std::string>{"Level 1"});
}

// Scene levels in the build list: a main scene and three level scenes, each with one object.
class SceneLevelLoaderTest : public LevelTest {
 protected:
  // Opens the main scene, then builds and bootstraps the modules around a scene database. The mode
  // is a plain integer so that a test can pass a value that is neither of the two modes.
  void Start(int32_t mode) {
    std::vector<Platform::SceneDefinition> scenes;
    for (const char* path : {"scenes/main.scene.json", "levels/forest.scene.json",
                             "levels/desert.scene.json", "levels/cave.scene.json"}) {
      // The lambda copies a pointer to a string literal, which stays valid however long the build
      // list keeps the builder.
      scenes.push_back({path, [path](Platform::Scene&) {
                          Platform::SceneObject::Create(std::string("in ") + path);
                        }});
    }
    runtime().scenes().SetBuildList(std::move(scenes));
    runtime().scenes().LoadScene(0);
    // The main scene has to be open before the modules start, because the add mode test expects it
    // to stay beside the levels.
    Frame();

    config_ = std::make_unique<Talvo::Hestor::Common::EventBus::EventBusConfigModule>();
    locator_ = std::make_unique<LevelServiceLocator>();
    database_ = std::make_unique<SceneLevelDatabase>();
    // Levels leave out the main scene, so level 0 is entry 1 of the build list; they are matched
    // by path and not by position.
    std::vector<LM::Levels::SceneLevel> levels(3);
    levels[0].sceneReference.scenePath = "levels/forest.scene.json";
    levels[1].sceneReference.scenePath = "levels/desert.scene.json";
    levels[2].sceneReference.scenePath = "levels/cave.scene.json";
    database_->SetLevels(levels);
    loader_ = std::make_unique<SceneLevelLoader>();
    loader_->LevelSceneLoadMode = mode;
    progression_ = std::make_unique<ProgressionManager>();
    std::vector<Talvo::Hestor::Common::ModuleManagement::Module*> modules = {
        config_.get(), locator_.get(), database_.get(), loader_.get(), progression_.get()};
    // Every module finishes its first pass before any second pass begins, in the same order as in
    // Boot().
    for (auto* m : modules) m->Bootstrap();
    for (auto* m : modules) m->BootstrapSecondPass();
  }
  void TearDown() override {
    ResetStatics();
    LevelTest::TearDown();
  }

  // Lists paths in the scene manager's order, so the comparisons below also fix which scene comes
  // first.
  std::vector<std::string> OpenScenes() {
    std::vector<std::string> out;
    auto& scenes = runtime().scenes();
    for (int i = 0; i < scenes.sceneCount(); ++i) out.push_back(scenes.GetSceneAt(i).path());
    return out;
  }

  SceneLevelLoader& sceneLoader() { return *loader_; }

 private:
  // Members are destroyed in reverse order: the progression manager goes first and the event bus
  // configuration last.
  std::unique_ptr<Talvo::Hestor::Common::EventBus::EventBusConfigModule> config_;
  std::unique_ptr<LevelServiceLocator> locator_;
  std::unique_ptr<SceneLevelDatabase> database_;
  std::unique_ptr<SceneLevelLoader> loader_;
  std::unique_ptr<ProgressionManager> progression_;
};

TEST_F(SceneLevelLoaderTest, ReplaceModeLeavesTheRemovalToTheSceneManager) {
  Start(SceneLevelLoader::ReplaceMode);
  sceneLoader().LoadFirstLevel();
  EXPECT_TRUE(log->Contains(LogLevel::Info, "SceneLevelLoader: Loading levels/forest.scene.json"));
  EXPECT_TRUE(log->Contains(LogLevel::Info, "SceneLevelLoader: Cleaning up"));
  Frame();
  // The main scene is gone as well: replacing closes everything that was open, not just the
  // previous level.
  EXPECT_EQ(OpenScenes(), std::vector<std::string>{"levels/forest.scene.json"});
  EXPECT_TRUE(sceneLoader().CurrentLevelRuntime().IsValid());

  sceneLoader().LoadNextLevel();
  Frame();
  EXPECT_EQ(OpenScenes(), std::vector<std::string>{"levels/desert.scene.json"});
  const std::vector<std::string> infos = log->Messages(LogLevel::Info);
  // One skip line for each of the two loads; the first load takes this path too, although it has
  // no previous level.
  EXPECT_EQ(std::count(infos.begin(), infos.end(),
                       "SceneLevelLoader (base): Skipping unload because the loader specified it "
                       "doesn't need an unload call."),
            2);
  for (const std::string& line : infos)
    EXPECT_EQ(line.find("SceneLevelLoader: Unloading"), std::string::npos) << line;
}

TEST_F(SceneLevelLoaderTest, AddModeClosesThePreviousLevelsSceneOnly) {
  Start(SceneLevelLoader::AddMode);
  sceneLoader().LoadFirstLevel();
  // Here the skip has a different reason than in replace mode: the loader wants an unload, but
  // index -1 means no level was loaded before.
  EXPECT_TRUE(
      log->Contains(LogLevel::Info,
                    "SceneLevelLoader (base): Skipping unload because previousLevelIndex is -1."));
  Frame();
  EXPECT_EQ(OpenScenes(),
            (std::vector<std::string>{"scenes/main.scene.json", "levels/forest.scene.json"}));

  sceneLoader().LoadNextLevel();
  EXPECT_TRUE(
      log->Contains(LogLevel::Info, "SceneLevelLoader: Unloading levels/forest.scene.json"));
  Frame();
  EXPECT_EQ(OpenScenes(),
            (std::vector<std::string>{"scenes/main.scene.json", "levels/desert.scene.json"}));

  // The same level again: the old copy of the scene closes and a new one opens.
  sceneLoader().ReloadCurrentLevel();
  Frame();
  EXPECT_EQ(OpenScenes(),
            (std::vector<std::string>{"scenes/main.scene.json", "levels/desert.scene.json"}));
  // The list of paths looks the same before and after the reload, so this checks that the handle
  // still refers to an open scene once the old copy has closed.
  EXPECT_TRUE(sceneLoader().CurrentLevelRuntime().IsValid());
}

TEST_F(SceneLevelLoaderTest, AnUnknownLoadModeIsAnOutOfRangeErrorThatEndsTheLoad) {
  Start(5);
  // Called directly, the mode check throws; inside LoadFirstLevel() the same error is caught and
  // logged, so the caller sees no exception.
  EXPECT_THROW(sceneLoader().NeedUnloadBeforeLoad(), std::out_of_range);
  sceneLoader().LoadFirstLevel();
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "SceneLevelLoader (base): Failed to load 'Level_0': LevelSceneLoadMode "
                            "is out of range with a value of 5 (0 replaces the open scenes, 1 adds "
                            "the level beside them)."));
  // A failed load must clear the loading flag. The same loader then loads normally once its mode
  // is valid, with no new bootstrap.
  EXPECT_FALSE(sceneLoader().IsLoading());

  sceneLoader().LevelSceneLoadMode = SceneLevelLoader::ReplaceMode;
  sceneLoader().LoadFirstLevel();
  Frame();
  EXPECT_EQ(OpenScenes(), std::vector<std::string>{"levels/forest.scene.json"});
}

}  // namespace
