// The shared part of the level loaders: which level of the database comes next (in order,
// skipping tutorials once the list has been completed, or at random), the virtual level
// index, and the load routine with its events around the loader's own hooks.
//
// The template has exactly the two loaders of this library as its instances; its member
// functions are compiled once, in LevelLoader.cpp, so that this header stays a declaration.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/ModuleManagement/SingletonModule.h"
#include "core/Prefs/PrefsEntryString.h"
#include "core/Utility/FormattedName.h"
#include "levels/Loaders/ILevelLoader.h"
#include "platform/app/Random.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::Common::PrefsUtils {
class PrefsEntryBool;
class PrefsEntryInt;
}  // namespace Talvo::Hestor::Common::PrefsUtils

namespace Talvo::Hestor::Common::LevelManagement::Loaders {

// TLoader is the concrete loader itself, TDatabase its database module (a LevelDatabase of
// TLevelInDatabase handles) and TLevelRuntime what a loaded level is while it is played.
template <class TLoader, class TDatabase, class TLevelInDatabase, class TLevelRuntime>
class LevelLoader : public ModuleManagement::SingletonModule<TLoader>, public ILevelLoader {
  PLATFORM_TYPE_NAME(LevelLoader)

 public:
  // Searches give up after this many steps, so that a list of nothing but tutorials
  // cannot hang the game.
  static constexpr int32_t MaxSearchSteps = 499;
  static constexpr std::string_view RandomStateKey = "level_loader_random_state";

  static const std::string& FormattedLoaderTypeName();
  static const std::string& FormattedBaseLogPrefix();

  static PrefsUtils::PrefsEntryInt& LastSuccessfulLevelIndex();
  static PrefsUtils::PrefsEntryBool& DidCompleteAtLeastOnce();
  static PrefsUtils::PrefsEntryInt& LastSuccessfulVirtualLevelIndex();

  // ---- Settings of the asset ----
  Loaders::LevelLoadMethodAfterCompletion LevelLoadMethodAfterCompletion() const override {
    return levelLoadMethodAfterCompletion_;
  }
  void SetLevelLoadMethodAfterCompletion(Loaders::LevelLoadMethodAfterCompletion method) {
    levelLoadMethodAfterCompletion_ = method;
  }
  Loaders::VirtualLevelIndexPersistence VirtualLevelIndexPersistence() const override {
    return virtualLevelIndexPersistence_;
  }
  void SetVirtualLevelIndexPersistence(Loaders::VirtualLevelIndexPersistence persistence) {
    virtualLevelIndexPersistence_ = persistence;
  }

  // ---- State ----
  bool IsLoading() const override { return isLoading_; }
  bool IsInRandomLevelMode() const override;
  int32_t VirtualCurrentLevelIndex() const override { return virtualCurrentLevelIndex_; }
  int32_t CurrentLevelIndex() const override { return currentLevelIndex_; }
  bool HasFirstLevelOfTheSessionLoaded() const override { return hasFirstLevelOfTheSessionLoaded_; }
  // Throws std::out_of_range before the first load.
  TLevelInDatabase& CurrentLevelInDatabase();

  const std::string& GetFormattedName() const override { return FormattedLoaderTypeName(); }

  // ---- Start-up ----
  void Init() override;

  // ---- Loads ----
  void SmartLoad() override;
  void LoadFirstLevel() override;
  void ReloadCurrentLevel() override;
  void LoadNextLevel() override;
  void LoadLevelWithIndex(int32_t levelIndex, std::optional<bool> isReload = std::nullopt,
                          bool overwriteVirtualIndex = false) override;

  // ---- What the concrete loader says ----
  virtual TDatabase& LevelDatabase() = 0;
  virtual TLevelRuntime CurrentLevelRuntime() const = 0;
  virtual void SetCurrentLevelRuntime(TLevelRuntime runtime) = 0;
  virtual bool NeedUnloadBeforeLoad() const = 0;

  void Reflect(Platform::Visitor& v) override {
    ModuleManagement::SingletonModule<TLoader>::Reflect(v);
    v.Field("LevelLoadMethodAfterCompletion", levelLoadMethodAfterCompletion_);
    v.Field("VirtualLevelIndexPersistence", virtualLevelIndexPersistence_);
  }

 protected:
  // The load hooks, called by the load routine with the level to load (a copy of its
  // handle, so that a tool replacing the database's list mid-load cannot pull it away).
  // An exception from any of them ends the load; see RunLoadRoutine.
  virtual void Prepare(int32_t /*levelIndexToLoad*/,
                       const TLevelInDatabase& /*levelInDatabaseToLoad*/) {}
  virtual void Unload(int32_t /*levelIndexToLoad*/,
                      const TLevelInDatabase& /*levelInDatabaseToLoad*/) {}
  virtual void Load(int32_t /*levelIndexToLoad*/,
                    const TLevelInDatabase& /*levelInDatabaseToLoad*/) {}
  virtual void Cleanup(int32_t /*levelIndexToLoad*/,
                       const TLevelInDatabase& /*levelInDatabaseToLoad*/) {}
  virtual bool IsRuntimeLevelValid(const TLevelRuntime& runtimeLevel) const = 0;

 private:
  // False (with the error logged) when there is nothing to load from.
  bool CheckHasLevels();
  bool RefuseWhileLoading();
  // True when the load ran to its end (load-completed event emitted).
  bool LoadLevel(int32_t levelIndex, std::optional<bool> isReload, bool overwriteVirtualIndex);
  bool RunLoadRoutine(int32_t levelIndexToLoad, bool isReload, bool overwriteVirtualIndex);
  int32_t LinearSuccessor(int32_t levelIndex);
  int32_t RandomPick();
  void SaveRandomState(const Platform::Random::State& state);
  bool LoadRandomState();
  bool IsTutorial(int32_t levelIndex);
  // The stored index of the last won level when it can be one of this database, else
  // none with an error naming the key.
  std::optional<int32_t> StoredLastSuccessfulLevelIndex();

  Loaders::LevelLoadMethodAfterCompletion levelLoadMethodAfterCompletion_ =
      Loaders::LevelLoadMethodAfterCompletion::Randomized;
  Loaders::VirtualLevelIndexPersistence virtualLevelIndexPersistence_ =
      Loaders::VirtualLevelIndexPersistence::Persistent;
  bool isLoading_ = false;
  int32_t virtualCurrentLevelIndex_ = -1;
  int32_t currentLevelIndex_ = -1;
  bool hasFirstLevelOfTheSessionLoaded_ = false;
  PrefsUtils::PrefsEntryString randomState_{std::string(RandomStateKey)};
};

}  // namespace Talvo::Hestor::Common::LevelManagement::Loaders
