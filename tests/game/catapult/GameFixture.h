// The fixture of the gameplay tests: a headless runtime on the fixed step, an in-memory
// settings store (or a SQLite file, for runs that must survive a restart), the game's data
// types, the event-bus configuration and every game static reset. Restart() stands for the
// next run of the app: the runtime, the loaded data and the store's connection start anew.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/CoreTypes.h"
#include "core/EventBus/EventBus.h"
#include "core/EventBus/EventBusConfigModule.h"
#include "core/EventBus/EventBusResets.h"
#include "core/Events/LevelStartEvent.h"
#include "core/InterfaceBus/InterfaceBusResets.h"
#include "core/ModuleManagement/ModuleResets.h"
#include "game/catapult/BulletManager.h"
#include "game/catapult/CarrierManager.h"
#include "game/catapult/CatapultShootManager.h"
#include "game/catapult/GameCatapultTypes.h"
#include "game/catapult/SpoonManager.h"
#include "game/events/GameEventsTypes.h"
#include "platform/anim/AnimTypes.h"
#include "platform/app/Application.h"
#include "platform/app/Random.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/CloneRemap.h"
#include "platform/assets/MemoryAssetSource.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/NullMixer.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/prefs/MemorySettingsStore.h"
#include "platform/prefs/Settings.h"
#if defined(__EMSCRIPTEN__)
#include "platform/prefs/WebStorageSettingsStore.h"
#else
#include "platform/prefs/SqliteSettingsStore.h"
#endif
#include "platform/render/RenderTypes.h"
#include "tests/game/catapult/CatapultRig.h"
#include "tests/support/LogCapture.h"

namespace GameTesting {

using Talvo::Game::Bullet;
using Talvo::Game::BulletManager;
using Talvo::Game::CarrierManager;
using Talvo::Game::CatapultShootManager;
using Talvo::Game::SpoonManager;

class GameTest : public ::testing::Test {
 protected:
  // Done here and not in SetUp(), so the constructor of a derived fixture already finds the store,
  // the runtime and the bus in place.
  GameTest() {
    Platform::Settings::Install(std::make_unique<Platform::MemorySettingsStore>());
    StartRuntime();
  }
  // After TearDown() this call returns at once. It matters when a derived constructor throws,
  // because then TearDown() is not run.
  ~GameTest() override { StopRuntime(); }
  void TearDown() override {
    // The runtime goes first, so components that shut down can still reach the settings.
    StopRuntime();
    Platform::Settings::ResetForTests();
  }

  // Extra type registrations for derived fixtures (the runner's components).
  virtual void RegisterMoreTypes() {}

  // Keeps the settings in the platform's durable store from now on (empty at first): a
  // SQLite file on the desktop, the page storage in the browser build.
  void UseSqliteStore() {
#if defined(__EMSCRIPTEN__)
    page_ = std::make_shared<Platform::MemoryKeyValueStorage>();
    Platform::Settings::Install(Platform::WebStorageSettingsStore::Open(page_, "settings"));
#else
    sqlitePath_ = std::filesystem::temp_directory_path() /
                  ("volleyrun_game_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite");
    RemoveSqliteFiles();
    Platform::Settings::Install(Platform::SqliteSettingsStore::Open(sqlitePath_.string()));
#endif
  }

  // The next run: the store is saved and reopened, and runtime and data start over.
  void Restart() {
    Platform::Settings::Current().Save();
    StopRuntime();
#if defined(__EMSCRIPTEN__)
    if (page_) Platform::Settings::Install(Platform::WebStorageSettingsStore::Open(page_, "settings"));
#else
    if (!sqlitePath_.empty()) {
      Platform::Settings::Install(nullptr);  // closes the file and lets go of its lock
      Platform::Settings::Install(Platform::SqliteSettingsStore::Open(sqlitePath_.string()));
    }
#endif
    StartRuntime();
  }

  // Loads the rig's files and places a copy of the vehicle at the origin.
  Platform::SceneObject& Spawn(const Rig& rig, std::map<std::string, std::string> more = {}) {
    std::map<std::string, std::string> files = RigFiles(rig);
    // An extra file with the path of a rig file replaces it, so a test can change a single file of
    // the rig.
    for (auto& [path, text] : more) files[path] = text;
    db_ = std::make_unique<Platform::AssetDatabase>(
        std::make_unique<Platform::MemoryAssetSource>(std::move(files)));
    Platform::ObjectTemplate* t = db_->LoadTemplate("templates/player.template.json");
    EXPECT_NE(t, nullptr) << (db_->errors().empty() ? "" : db_->errors()[0].Message());
    // EXPECT_NE only records the failure and goes on, so the throw is what keeps the null template
    // from being used below.
    if (!t) throw std::runtime_error("the rig does not load");
    player_ = &Platform::Instantiate(*t);
    return *player_;
  }

  // Places a copy of a template of the game's own data (assets/, from the source folder).
  Platform::SceneObject& SpawnFromGameData(const std::string& path) {
    db_ = std::make_unique<Platform::AssetDatabase>("assets");
    Platform::ObjectTemplate* t = db_->LoadTemplate(path);
    EXPECT_NE(t, nullptr) << (db_->errors().empty() ? "" : db_->errors()[0].Message());
    if (!t) throw std::runtime_error("the game data does not load");
    player_ = &Platform::Instantiate(*t);
    return *player_;
  }

  Platform::SceneObject& player() { return *player_; }
  // The component is looked up on each call and not checked for null, so the vehicle must be
  // spawned and must carry it.
  CatapultShootManager& catapult() { return *player_->GetComponent<CatapultShootManager>(); }
  BulletManager& bullets() { return *player_->GetComponent<BulletManager>(); }
  CarrierManager& carriers() { return *player_->GetComponentInChildren<CarrierManager>(); }
  SpoonManager& spoon() { return *player_->GetComponentInChildren<SpoonManager>(); }
  Platform::NullMixer& mixer() {
    // The cast is unchecked and relies on the runtime running with the silent mixer.
    return static_cast<Platform::NullMixer&>(Platform::AudioSystem::Current().mixer());
  }
  // A volley plays its sound once however many cups it empties, so the plays are the volleys. The
  // count starts at 0 with each new runtime.
  size_t Volleys() { return mixer().PlayCount("throw"); }

  void Frame(int n = 1) { runtime_->RunFrames(static_cast<uint64_t>(n)); }
  void RunFor(double seconds) { runtime_->RunFor(seconds); }
  double Now() const { return runtime_->time().time; }
  Platform::Runtime& runtime() { return *runtime_; }

  static void StartLevel() {
    using Talvo::Hestor::Common::LevelStartEvent;
    Talvo::Hestor::Common::EventBus::EventBus<LevelStartEvent>::Emit(nullptr,
                                                                     LevelStartEvent(0, 0));
  }
  template <class E>
  static void Emit(const E& e) {
    Talvo::Hestor::Common::EventBus::EventBus<E>::Emit(nullptr, e);
  }

  Testing::LogCapture log;

 private:
  void StartRuntime() {
    Platform::Application::ResetForTests();
    Platform::Random::ResetForTests(1234);
    ResetStatics();
    runtime_ = std::make_unique<Platform::Runtime>();
    Platform::InstallCloneRemap(*runtime_);
    Platform::TypeRegistry::ResetForTests();
    Talvo::Hestor::Common::RegisterCoreTypes();
    Platform::RegisterPhysicsTypes();
    Platform::RegisterRenderTypes();
    Platform::RegisterAudioTypes();
    Platform::RegisterAnimTypes();
    Talvo::Game::RegisterGameEventsTypes();
    Talvo::Game::RegisterGameCatapultTypes();
    RegisterMoreTypes();
    config_ = std::make_unique<Talvo::Hestor::Common::EventBus::EventBusConfigModule>();
    config_->Bootstrap();
    config_->SetLogEmit(false);
  }
  void StopRuntime() {
    if (!runtime_) return;
    player_ = nullptr;
    runtime_.reset();
    db_.reset();
    config_.reset();
    ResetStatics();
    Platform::TypeRegistry::ResetForTests();
    Platform::Application::ResetForTests();
  }
  static void ResetStatics() {
    Talvo::Hestor::Common::EventBus::EventBusResets::ResetAllForTests();
    Talvo::Hestor::Common::ModuleManagement::ModuleResets::ResetAllForTests();
    Talvo::Hestor::Common::InterfaceBus::InterfaceBusResets::ResetAllForTests();
    CarrierManager::ResetForTests();
  }
  void RemoveSqliteFiles() {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", ".lock"}) {
      std::filesystem::remove(sqlitePath_.string() + suffix, ec);
    }
  }

  std::unique_ptr<Platform::Runtime> runtime_;
  std::unique_ptr<Platform::AssetDatabase> db_;
  std::unique_ptr<Talvo::Hestor::Common::EventBus::EventBusConfigModule> config_;
  Platform::SceneObject* player_ = nullptr;
  std::filesystem::path sqlitePath_;
#if defined(__EMSCRIPTEN__)
  std::shared_ptr<Platform::MemoryKeyValueStorage> page_;
#endif
};

}  // namespace GameTesting
