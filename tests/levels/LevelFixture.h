// The fixture of the level tests: a headless runtime, an in-memory settings store, level
// templates and module assets held in memory, and the level modules bootstrapped in the
// order of the game's module registry. Restart() stands for the next run of the app.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/EventBus/EventBus.h"
#include "core/EventBus/EventBusConfigModule.h"
#include "core/Events/LevelStartEvent.h"
#include "core/Prefs/PrefsGateway.h"
#include "levels/Databases/SceneLevelDatabase.h"
#include "levels/Databases/TemplateLevelDatabase.h"
#include "levels/Events/LevelCompletedEvent.h"
#include "levels/Events/LevelLoadCompletedEvent.h"
#include "levels/Events/LevelLoadStartedEvent.h"
#include "levels/LevelManagementTypes.h"
#include "levels/LevelServiceLocator.h"
#include "levels/LoadFirstLevelOnInit.h"
#include "levels/Loaders/SceneLevelLoader.h"
#include "levels/Loaders/TemplateLevelLoader.h"
#include "levels/ProgressionManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/CloneRemap.h"
#include "platform/assets/MemoryAssetSource.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/prefs/MemorySettingsStore.h"
#include "platform/prefs/Settings.h"
#include "tests/support/EngineFixture.h"

namespace LevelTesting {

namespace LM = Talvo::Hestor::Common::LevelManagement;
using LM::LevelServiceLocator;
using LM::ProgressionManager;
using LM::Databases::SceneLevelDatabase;
using LM::Databases::TemplateLevelDatabase;
using LM::Events::LevelCompletedEvent;
using LM::Events::LevelLoadCompletedEvent;
using LM::Events::LevelLoadStartedEvent;
using LM::Loaders::SceneLevelLoader;
using LM::Loaders::TemplateLevelLoader;

namespace Keys {
inline constexpr const char* LastSuccessfulLevelIndex =
    "Talvo.Hestor.Common__LastSuccessfulLevelIndex";
inline constexpr const char* DidCompleteAtLeastOnce = "Talvo.Hestor.Common__DidCompleteAtLeastOnce";
inline constexpr const char* LastSuccessfulVirtualLevelIndex =
    "Talvo.Hestor.Common__LastSuccessfulVirtualLevelIndex";
inline constexpr const char* RandomState = "level_loader_random_state";
}  // namespace Keys

// One letter per level in database order: N normal, T tutorial, B bonus. Level i is the
// template "levels/lvl<i>.template.json", named "lvl<i>", whose root object is "Level <i>".
struct Game {
  std::string levels = "NNNNN";
  std::string method = "Linear";
  std::string persistence = "Persistent";
  // Gives every level an EndLevelAfterSeconds of this many seconds.
  std::optional<float> endAfterSeconds = std::nullopt;
};

// The values both level-load events carry.
struct LoadValues {
  int32_t before, after;
  bool isReload;
  int32_t virtualBefore, virtualAfter;
  friend bool operator==(const LoadValues&, const LoadValues&) = default;
};

inline LoadValues ValuesOf(const LevelLoadStartedEvent& e) {
  return {e.CurrentLevelIndexBeforeLoad, e.CurrentLevelIndexAfterLoad, e.IsReload,
          e.VirtualLevelIndexBeforeLoad, e.VirtualLevelIndexAfterLoad};
}
inline LoadValues ValuesOf(const LevelLoadCompletedEvent& e) {
  return {e.CurrentLevelIndexBeforeLoad, e.CurrentLevelIndexAfterLoad, e.IsReload,
          e.VirtualLevelIndexBeforeLoad, e.VirtualLevelIndexAfterLoad};
}

inline void PrintTo(const LoadValues& v, std::ostream* os) {
  *os << "(" << v.before << ", " << v.after << ", " << (v.isReload ? "reload" : "new") << ", "
      << v.virtualBefore << ", " << v.virtualAfter << ")";
}

class LevelTest : public Testing::EngineTest {
 protected:
  LevelTest() {
    Platform::Settings::Install(std::make_unique<Platform::MemorySettingsStore>());
    Platform::TypeRegistry::ResetForTests();
    LM::RegisterLevelManagementTypes();
    Platform::InstallCloneRemap(runtime());
    ResetStatics();
  }

  void TearDown() override {
    ResetStatics();
    assets_.reset();
    config_.reset();
    EngineTest::TearDown();
    Platform::TypeRegistry::ResetForTests();
    Platform::Settings::ResetForTests();
  }

  static void ResetStatics() {
    namespace EB = Talvo::Hestor::Common::EventBus;
    EB::EventBus<LevelLoadStartedEvent>::ResetForTests();
    EB::EventBus<LevelLoadCompletedEvent>::ResetForTests();
    EB::EventBus<LevelCompletedEvent>::ResetForTests();
    EB::EventBusConfigModule::ResetForTests();
    LevelServiceLocator::ResetForTests();
    ProgressionManager::ResetForTests();
    TemplateLevelDatabase::ResetForTests();
    SceneLevelDatabase::ResetForTests();
    TemplateLevelLoader::ResetForTests();
    SceneLevelLoader::ResetForTests();
    Talvo::Hestor::Common::Core::PrefsGateway::ResetForTests();
    Talvo::Hestor::Common::LevelStartEvent::SetCurrentLevelProvider(nullptr);
  }

  static std::string TemplatePath(size_t index) {
    return "levels/lvl" + std::to_string(index) + ".template.json";
  }

  // The files of one game: the level templates (posed away from the origin, so that the
  // loader's reset of the copy's pose shows) and the module assets.
  static std::map<std::string, std::string> Files(const Game& game) {
    std::map<std::string, std::string> files;
    std::string levels;
    for (size_t i = 0; i < game.levels.size(); ++i) {
      const std::string end =
          game.endAfterSeconds
              ? R"(, "components": [{"type": "EndLevelAfterSeconds", "seconds": )" +
                    std::to_string(*game.endAfterSeconds) + "}]"
              : std::string();
      files[TemplatePath(i)] = R"({"objects": [{"id": 1, "name": "Level )" + std::to_string(i) +
                               R"(")" + end + R"(, "position": [1, 2, 3],
        "rotation": {"euler": [0, 90, 0]}, "scale": [2, 2, 2]},
        {"id": 2, "name": "Track", "parent": 1}]})";
      const char* type = game.levels[i] == 'T'   ? "Tutorial"
                         : game.levels[i] == 'B' ? "Bonus"
                                                 : "Normal";
      if (i) levels += ", ";
      levels += R"({"template": {"asset": ")" + TemplatePath(i) + R"("}, "levelType": ")" + type +
                R"(", "levelAdRelation": "Default"})";
    }
    files["modules/LevelServiceLocator.asset.json"] = R"({"type": "LevelServiceLocator"})";
    files["modules/TemplateLevelDatabase.asset.json"] =
        R"({"type": "TemplateLevelDatabase", "Levels": [)" + levels + "]}";
    files["modules/TemplateLevelLoader.asset.json"] =
        R"({"type": "TemplateLevelLoader", "LevelLoadMethodAfterCompletion": ")" + game.method +
        R"(", "VirtualLevelIndexPersistence": ")" + game.persistence + R"("})";
    files["modules/ProgressionManager.asset.json"] = R"({"type": "ProgressionManager"})";
    return files;
  }

  // Loads the modules and runs both bootstrap passes over them in registry order.
  void Boot(const Game& game = {}) {
    assets_ = std::make_unique<Platform::AssetDatabase>(
        std::make_unique<Platform::MemoryAssetSource>(Files(game)));
    config_ = std::make_unique<Talvo::Hestor::Common::EventBus::EventBusConfigModule>();
    locator_ = assets_->Load<LevelServiceLocator>("modules/LevelServiceLocator.asset.json");
    database_ = assets_->Load<TemplateLevelDatabase>("modules/TemplateLevelDatabase.asset.json");
    loader_ = assets_->Load<TemplateLevelLoader>("modules/TemplateLevelLoader.asset.json");
    progression_ = assets_->Load<ProgressionManager>("modules/ProgressionManager.asset.json");
    ASSERT_TRUE(assets_->errors().empty()) << assets_->errors().front().Message();
    std::vector<Talvo::Hestor::Common::ModuleManagement::Module*> modules = {
        config_.get(), locator_, database_, loader_, progression_};
    for (auto* m : modules) m->Bootstrap();
    for (auto* m : modules) m->BootstrapSecondPass();
    Listen();
  }

  // The next run of the app: modules, listeners and scene content of this run are gone,
  // the stored settings stay, and the shared random generator starts from another seed.
  void Restart(const Game& game = {}, int32_t seed = 987654) {
    for (Platform::SceneObject* root : runtime().scenes().GetActiveScene().GetRootObjects())
      Platform::DestroyImmediate(root);
    ResetStatics();
    started.clear();
    completed.clear();
    ended.clear();
    Platform::Random::InitState(seed);
    Boot(game);
  }

  TemplateLevelLoader& loader() { return *loader_; }
  ProgressionManager& progression() { return *progression_; }
  TemplateLevelDatabase& database() { return *database_; }
  LevelServiceLocator& locator() { return *locator_; }
  Platform::SettingsStore& store() { return Platform::Settings::Current(); }

  // The names of the level copies ("Level <i>") at the active scene's root, in scene order;
  // those being destroyed at the end of the frame are counted too.
  std::vector<std::string> LevelCopies() {
    std::vector<std::string> out;
    for (Platform::SceneObject* root : runtime().scenes().GetActiveScene().GetRootObjects())
      if (root->name().rfind("Level ", 0) == 0) out.push_back(root->name());
    return out;
  }

  // Completes the level in play with a success, then loads the next one.
  void WinAndLoadNext() {
    progression().HandleLevelComplete(true);
    loader().LoadNextLevel();
  }

  std::vector<LevelLoadStartedEvent> started;
  std::vector<LevelLoadCompletedEvent> completed;
  std::vector<LevelCompletedEvent> ended;

 private:
  void Listen() {
    namespace EB = Talvo::Hestor::Common::EventBus;
    EB::EventBus<LevelLoadStartedEvent>::AddListener({this, &LevelTest::OnStarted});
    EB::EventBus<LevelLoadCompletedEvent>::AddListener({this, &LevelTest::OnCompleted});
    EB::EventBus<LevelCompletedEvent>::AddListener({this, &LevelTest::OnEnded});
  }
  void OnStarted(Platform::Object*, const LevelLoadStartedEvent& e) { started.push_back(e); }
  void OnCompleted(Platform::Object*, const LevelLoadCompletedEvent& e) { completed.push_back(e); }
  void OnEnded(Platform::Object*, const LevelCompletedEvent& e) { ended.push_back(e); }

  std::unique_ptr<Platform::AssetDatabase> assets_;
  std::unique_ptr<Talvo::Hestor::Common::EventBus::EventBusConfigModule> config_;
  LevelServiceLocator* locator_ = nullptr;
  TemplateLevelDatabase* database_ = nullptr;
  TemplateLevelLoader* loader_ = nullptr;
  ProgressionManager* progression_ = nullptr;
};

}  // namespace LevelTesting
