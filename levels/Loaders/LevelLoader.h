// The shared part of the level loaders: which level of the database comes next (in order,
// skipping tutorials once the list has been completed, or at random), the virtual level
// index, and the load routine with its events around the loader's own hooks.
#pragma once

#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/Core/HestorCommonException.h"
#include "core/EventBus/EventBus.h"
#include "core/Exceptions/PossibleInfiniteLoopException.h"
#include "core/ModuleManagement/SingletonModule.h"
#include "core/Prefs/PrefsEntryBool.h"
#include "core/Prefs/PrefsEntryInt.h"
#include "core/Prefs/PrefsEntryString.h"
#include "core/Prefs/PrefsGateway.h"
#include "core/Utility/FormattedName.h"
#include "core/Utility/Utils.h"
#include "core/Utility/ValueText.h"
#include "levels/Events/LevelLoadCompletedEvent.h"
#include "levels/Events/LevelLoadStartedEvent.h"
#include "levels/LevelServiceLocator.h"
#include "levels/Levels/LevelType.h"
#include "levels/Loaders/ILevelLoader.h"
#include "levels/Loaders/RandomStateText.h"
#include "levels/ProgressionManager.h"
#include "platform/app/Log.h"
#include "platform/app/Random.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Errors.h"

namespace Talvo::Hestor::Common::LevelManagement::Loaders {

// TLoader is the concrete loader itself, TDatabase its database module (a LevelDatabase of
// TLevelInDatabase handles) and TLevelRuntime what a loaded level is while it is played.
template <class TLoader, class TDatabase, class TLevelInDatabase, class TLevelRuntime>
class LevelLoader : public ModuleManagement::SingletonModule<TLoader>, public ILevelLoader {
  HESTOR_FORMATTED_NAME(LevelLoader)

 public:
  // Searches give up after this many steps, so that a list of nothing but tutorials
  // cannot hang the game.
  static constexpr int32_t MaxSearchSteps = 499;
  static constexpr std::string_view RandomStateKey = "level_loader_random_state";

  static const std::string& FormattedLoaderTypeName() {
    return Utility::Utils::GetFormattedName<TLoader>();
  }
  static const std::string& FormattedBaseLogPrefix() {
    static const std::string prefix = FormattedLoaderTypeName() + " (base)";
    return prefix;
  }

  static PrefsUtils::PrefsEntryInt& LastSuccessfulLevelIndex() {
    return Core::PrefsGateway::LevelManagement::LastSuccessfulLevelIndex();
  }
  static PrefsUtils::PrefsEntryBool& DidCompleteAtLeastOnce() {
    return Core::PrefsGateway::LevelManagement::DidCompleteAtLeastOnce();
  }
  static PrefsUtils::PrefsEntryInt& LastSuccessfulVirtualLevelIndex() {
    return Core::PrefsGateway::LevelManagement::LastSuccessfulVirtualLevelIndex();
  }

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
  bool IsInRandomLevelMode() const override {
    return levelLoadMethodAfterCompletion_ == Loaders::LevelLoadMethodAfterCompletion::Randomized &&
           DidCompleteAtLeastOnce().HasValue() && DidCompleteAtLeastOnce().Value();
  }
  int32_t VirtualCurrentLevelIndex() const override { return virtualCurrentLevelIndex_; }
  int32_t CurrentLevelIndex() const override { return currentLevelIndex_; }
  bool HasFirstLevelOfTheSessionLoaded() const override { return hasFirstLevelOfTheSessionLoaded_; }
  // Throws std::out_of_range before the first load.
  TLevelInDatabase& CurrentLevelInDatabase() {
    return LevelDatabase().GetLevelWithIndex(currentLevelIndex_);
  }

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
  bool IsTutorial(int32_t levelIndex) {
    return LevelDatabase().GetLevelWithIndex(levelIndex).LevelType() ==
           LevelManagement::Levels::LevelType::Tutorial;
  }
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

// ---- Implementation ----

namespace detail {

// "<reason>." unless the reason already ends a sentence.
inline std::string Sentence(std::string reason) {
  if (reason.empty() || (reason.back() != '.' && reason.back() != '!' && reason.back() != '?'))
    reason += '.';
  return reason;
}

}  // namespace detail

template <class TL, class TD, class TH, class TR>
void LevelLoader<TL, TD, TH, TR>::Init() {
  ModuleManagement::SingletonModule<TL>::Init();
  LevelServiceLocator::Instance().RegisterActiveLoader(this);

  const std::string& prefix = FormattedBaseLogPrefix();
  const std::string setting = "VirtualLevelIndexPersistence";
  if (virtualLevelIndexPersistence_ != Loaders::VirtualLevelIndexPersistence::Persistent) {
    Platform::Log::Info(prefix + ": Skipping virtual level index recovery because " + setting +
                        " is " + Utility::ValueText::Of(virtualLevelIndexPersistence_) + ".");
    virtualCurrentLevelIndex_ = -1;
    return;
  }
  const std::string persistent = Utility::ValueText::Of(virtualLevelIndexPersistence_);
  PrefsUtils::PrefsEntryInt& stored = LastSuccessfulVirtualLevelIndex();
  if (!stored.HasValue()) {
    Platform::Log::Info(prefix + ": Skipping virtual level index recovery because " + setting +
                        " is " + persistent +
                        ", but LastSuccessfulVirtualLevelIndex does not have a value.");
    virtualCurrentLevelIndex_ = -1;
    return;
  }
  const int32_t value = stored.Value();
  // -1 is the "none" the entry reads by default; anything lower is no count, and the
  // largest value could not be counted up from.
  if (value < -1 || value == std::numeric_limits<int32_t>::max()) {
    Platform::Log::Error(prefix + ": Failed to read '" + stored.Key() +
                         "': " + std::to_string(value) +
                         " is not a virtual level index. Counting levels from 0 again.");
    virtualCurrentLevelIndex_ = -1;
    return;
  }
  Platform::Log::Info(prefix + ": Recovering virtual level index because " + setting + " is " +
                      persistent + " and found LastSuccessfulVirtualLevelIndex of " +
                      std::to_string(value) + ".");
  virtualCurrentLevelIndex_ = value;
}

template <class TL, class TD, class TH, class TR>
void LevelLoader<TL, TD, TH, TR>::SmartLoad() {
  const std::string& prefix = FormattedBaseLogPrefix();
  ProgressionManager* progression = LevelServiceLocator::Instance().ActiveProgressionManager();
  if (!hasFirstLevelOfTheSessionLoaded_) {
    Platform::Log::Info(prefix +
                        ".SmartLoad: Calling LoadFirstLevel.\nBecause the first level of the "
                        "session is not loaded yet.");
    LoadFirstLevel();
    return;
  }
  if (!progression) {
    Platform::Log::Error(prefix +
                         ".SmartLoad: Failed to decide what to load: no progression manager is "
                         "registered with the LevelServiceLocator.");
    return;
  }
  if (!progression->DidHandleCompleteForCurrentLevel) {
    throw Core::HestorCommonException(
        prefix +
        ".SmartLoad: The first level of the session is already loaded, and the current level is "
        "not completed yet. Cannot decide what to do.\nWhen a level is presently loaded, you "
        "need to call HandleLevelComplete on the active ProgressionManager to declare the "
        "current level as completed before trying to load a new level.");
  }
  if (progression->WasLatestCompleteASuccess) {
    Platform::Log::Info(prefix +
                        ".SmartLoad: Calling LoadNextLevel.\nBecause the first level of the "
                        "session is already loaded before, and the current level was completed "
                        "with a success.");
    LoadNextLevel();
  } else {
    Platform::Log::Info(prefix +
                        ".SmartLoad: Calling ReloadCurrentLevel.\nBecause the first level of the "
                        "session is already loaded before, and the current level was completed "
                        "with a fail.");
    ReloadCurrentLevel();
  }
}

template <class TL, class TD, class TH, class TR>
void LevelLoader<TL, TD, TH, TR>::LoadFirstLevel() {
  if (RefuseWhileLoading() || !CheckHasLevels()) return;
  if (hasFirstLevelOfTheSessionLoaded_) {
    Platform::Log::Warning(FormattedBaseLogPrefix() +
                           ": LoadFirstLevel is called, but first level has already loaded. "
                           "Continuing anyway.");
  }
  // Until a level is actually in, "the first level has loaded" would let the progression
  // manager record a completion of nothing.
  const bool wasLoaded = hasFirstLevelOfTheSessionLoaded_;
  struct Restore {
    bool& flag;
    bool value;
    bool done = false;
    ~Restore() {
      if (!done) flag = value;
    }
  } restore{hasFirstLevelOfTheSessionLoaded_, wasLoaded};
  hasFirstLevelOfTheSessionLoaded_ = true;

  int32_t index = 0;
  if (IsInRandomLevelMode()) {
    LoadRandomState();
    index = RandomPick();
  } else if (std::optional<int32_t> last = StoredLastSuccessfulLevelIndex()) {
    index = LinearSuccessor(*last);
  }
  restore.done = LoadLevel(index, false, false);
}

template <class TL, class TD, class TH, class TR>
void LevelLoader<TL, TD, TH, TR>::LoadNextLevel() {
  if (RefuseWhileLoading() || !CheckHasLevels()) return;
  const int32_t index = IsInRandomLevelMode() && LevelDatabase().LevelCount() > 1
                            ? RandomPick()
                            : LinearSuccessor(currentLevelIndex_);
  LoadLevel(index, false, false);
}

template <class TL, class TD, class TH, class TR>
void LevelLoader<TL, TD, TH, TR>::ReloadCurrentLevel() {
  LoadLevelWithIndex(currentLevelIndex_, true, false);
}

template <class TL, class TD, class TH, class TR>
void LevelLoader<TL, TD, TH, TR>::LoadLevelWithIndex(int32_t levelIndex,
                                                     std::optional<bool> isReload,
                                                     bool overwriteVirtualIndex) {
  LoadLevel(levelIndex, isReload, overwriteVirtualIndex);
}

template <class TL, class TD, class TH, class TR>
bool LevelLoader<TL, TD, TH, TR>::RefuseWhileLoading() {
  if (!isLoading_) return false;
  Platform::Log::Error(FormattedBaseLogPrefix() +
                       ": Already loading a level! Ignoring load request.");
  return true;
}

template <class TL, class TD, class TH, class TR>
bool LevelLoader<TL, TD, TH, TR>::CheckHasLevels() {
  if (LevelDatabase().LevelCount() > 0) return true;
  Platform::Log::Error(FormattedBaseLogPrefix() +
                       ": Failed to load a level: " + Utility::Utils::GetFormattedName<TD>() +
                       " has no levels. Register the levels on the level database.");
  return false;
}

template <class TL, class TD, class TH, class TR>
bool LevelLoader<TL, TD, TH, TR>::LoadLevel(int32_t levelIndex, std::optional<bool> isReload,
                                            bool overwriteVirtualIndex) {
  if (RefuseWhileLoading() || !CheckHasLevels()) return false;
  const std::string& prefix = FormattedBaseLogPrefix();
  const int32_t count = LevelDatabase().LevelCount();
  int32_t index = levelIndex;
  if (index < 0) {
    Platform::Log::Warning(prefix + ": Level index negative. Given: " + std::to_string(levelIndex) +
                           ". Assuming 0.");
    index = 0;
  } else if (index > count - 1) {
    Platform::Log::Warning(prefix + ": Level index too high. Given: " + std::to_string(levelIndex) +
                           " LevelCount: " + std::to_string(count) + ". Applying modulo operator.");
    index %= count;
  }
  const bool reload = isReload.has_value() ? *isReload : index == currentLevelIndex_;
  return RunLoadRoutine(index, reload, overwriteVirtualIndex);
}

template <class TL, class TD, class TH, class TR>
bool LevelLoader<TL, TD, TH, TR>::RunLoadRoutine(int32_t levelIndexToLoad, bool isReload,
                                                 bool overwriteVirtualIndex) {
  const std::string& prefix = FormattedBaseLogPrefix();
  isLoading_ = true;
  const int32_t previousLevelIndex = currentLevelIndex_;
  const int32_t previousVirtualIndex = virtualCurrentLevelIndex_;
  try {
    const TR previousLevelRuntime = CurrentLevelRuntime();
    const TH levelInDatabase = LevelDatabase().GetLevelWithIndex(levelIndexToLoad);

    const int32_t virtualBefore = virtualCurrentLevelIndex_;
    int32_t virtualAfter = virtualBefore;
    if (overwriteVirtualIndex) {
      virtualAfter = levelIndexToLoad;
    } else if (!isReload && virtualBefore < std::numeric_limits<int32_t>::max()) {
      virtualAfter = virtualBefore + 1;
    }

    EventBus::EventBus<Events::LevelLoadStartedEvent>::Emit(
        this, Events::LevelLoadStartedEvent(previousLevelIndex, levelIndexToLoad, isReload,
                                            virtualBefore, virtualAfter));
    Prepare(levelIndexToLoad, levelInDatabase);

    if (!NeedUnloadBeforeLoad()) {
      Platform::Log::Info(prefix +
                          ": Skipping unload because the loader specified it doesn't need an "
                          "unload call.");
    } else if (previousLevelIndex < 0) {
      Platform::Log::Info(prefix + ": Skipping unload because previousLevelIndex is " +
                          std::to_string(previousLevelIndex) + ".");
    } else if (IsRuntimeLevelValid(previousLevelRuntime)) {
      Unload(levelIndexToLoad, levelInDatabase);
    } else {
      Platform::Log::Error(prefix + ": Skipping unload because previousLevelIndex is " +
                           std::to_string(previousLevelIndex) +
                           ", but previousLevelRuntime is invalid!");
    }

    currentLevelIndex_ = levelIndexToLoad;
    virtualCurrentLevelIndex_ = virtualAfter;
    Load(levelIndexToLoad, levelInDatabase);
    Cleanup(levelIndexToLoad, levelInDatabase);

    EventBus::EventBus<Events::LevelLoadCompletedEvent>::Emit(
        this, Events::LevelLoadCompletedEvent(previousLevelIndex, levelIndexToLoad, isReload,
                                              virtualBefore, virtualAfter));
  } catch (...) {
    // The level in play stays the one before, so that the next load starts from it.
    currentLevelIndex_ = previousLevelIndex;
    virtualCurrentLevelIndex_ = previousVirtualIndex;
    isLoading_ = false;
    Platform::Log::Error(
        prefix + ": Failed to load '" + Utility::Utils::GetLevelName(levelIndexToLoad) +
        "': " + detail::Sentence(Platform::ExceptionMessage(std::current_exception())));
    return false;
  }
  isLoading_ = false;
  return true;
}

template <class TL, class TD, class TH, class TR>
int32_t LevelLoader<TL, TD, TH, TR>::LinearSuccessor(int32_t levelIndex) {
  int32_t li = levelIndex;
  for (int32_t step = 0; step < MaxSearchSteps; ++step) {
    const int32_t count = LevelDatabase().LevelCount();
    if (count <= 0) break;
    // From -1 (nothing loaded) the successor is 0; the index is never below -1 here.
    li = static_cast<int32_t>((static_cast<int64_t>(li) + 1) % count);
    if (!DidCompleteAtLeastOnce().Value()) return li;
    if (!IsTutorial(li)) return li;
  }
  throw Exceptions::PossibleInfiniteLoopException();
}

template <class TL, class TD, class TH, class TR>
int32_t LevelLoader<TL, TD, TH, TR>::RandomPick() {
  for (int32_t attempt = 0; attempt < MaxSearchSteps; ++attempt) {
    const Platform::Random::State before = Platform::Random::state();
    const int32_t count = LevelDatabase().LevelCount();
    if (count <= 0) break;
    const int32_t drawn = Platform::Random::Range(0, count);
    if (drawn != currentLevelIndex_ && !IsTutorial(drawn)) {
      SaveRandomState(before);
      return drawn;
    }
  }
  throw Exceptions::PossibleInfiniteLoopException();
}

template <class TL, class TD, class TH, class TR>
void LevelLoader<TL, TD, TH, TR>::SaveRandomState(const Platform::Random::State& state) {
  randomState_.SetValue(RandomStateText::Write(state));
}

template <class TL, class TD, class TH, class TR>
bool LevelLoader<TL, TD, TH, TR>::LoadRandomState() {
  if (!randomState_.HasValue()) return false;
  std::string error;
  std::optional<Platform::Random::State> state =
      RandomStateText::Parse(randomState_.Value(), error);
  if (!state) {
    Platform::Log::Error(FormattedBaseLogPrefix() + ": Failed to read '" + randomState_.Key() +
                         "': " + error +
                         ". The level is drawn from the random generator's current state.");
    return false;
  }
  Platform::Random::SetState(*state);
  return true;
}

template <class TL, class TD, class TH, class TR>
std::optional<int32_t> LevelLoader<TL, TD, TH, TR>::StoredLastSuccessfulLevelIndex() {
  PrefsUtils::PrefsEntryInt& stored = LastSuccessfulLevelIndex();
  if (!stored.HasValue()) return std::nullopt;
  const int32_t value = stored.Value();
  const int32_t count = LevelDatabase().LevelCount();
  // -1 is the entry's "none"; its successor is the first level. An index past the list
  // (a database that shrank since the value was stored) goes on with its successor,
  // wrapped, as any other stored index does.
  if (value < -1) {
    Platform::Log::Error(FormattedBaseLogPrefix() + ": Failed to read '" + stored.Key() +
                         "': " + std::to_string(value) + " is not a level index of " +
                         Utility::Utils::GetFormattedName<TD>() + " (0 to " +
                         std::to_string(count - 1) + "). Starting from level 0.");
    return std::nullopt;
  }
  if (value >= count) {
    Platform::Log::Warning(FormattedBaseLogPrefix() + ": The stored '" + stored.Key() + "' " +
                           std::to_string(value) + " is past the last level of " +
                           Utility::Utils::GetFormattedName<TD>() + " (0 to " +
                           std::to_string(count - 1) + "); continuing with its successor.");
  }
  return value;
}

}  // namespace Talvo::Hestor::Common::LevelManagement::Loaders
