// The level loaders' shared member functions, compiled once for the two loaders.
#include "levels/Loaders/LevelLoader.h"

#include <exception>
#include <limits>

#include "core/Core/HestorCommonException.h"
#include "core/EventBus/EventBus.h"
#include "core/Exceptions/PossibleInfiniteLoopException.h"
#include "core/Prefs/PrefsEntryBool.h"
#include "core/Prefs/PrefsEntryInt.h"
#include "core/Prefs/PrefsGateway.h"
#include "core/Utility/Utils.h"
#include "core/Utility/ValueText.h"
#include "levels/Events/LevelLoadCompletedEvent.h"
#include "levels/Events/LevelLoadStartedEvent.h"
#include "levels/LevelServiceLocator.h"
#include "levels/Levels/LevelType.h"
#include "levels/Loaders/RandomStateText.h"
#include "levels/Loaders/SceneLevelLoader.h"
#include "levels/Loaders/TemplateLevelLoader.h"
#include "levels/ProgressionManager.h"
#include "platform/app/Log.h"
#include "platform/engine/Errors.h"

namespace Talvo::Hestor::Common::LevelManagement::Loaders {

// Chooses a level index, corrects it and runs the load, for both concrete loaders. Init registers
// the loader and may restore the virtual index; after that SmartLoad, LoadFirstLevel,
// LoadNextLevel or ReloadCurrentLevel settle which index is wanted. Requests that pass the checks
// end in LoadLevel, which brings the index into range, and RunLoadRoutine, which emits the events,
// calls the hooks and moves or restores both indices. The stored entries and the saved random
// state carry progress between sessions.
template <class TL, class TD, class TH, class TR>
const std::string& LevelLoader<TL, TD, TH, TR>::FormattedLoaderTypeName() {
  return Utility::Utils::GetFormattedName<TL>();
}

template <class TL, class TD, class TH, class TR>
const std::string& LevelLoader<TL, TD, TH, TR>::FormattedBaseLogPrefix() {
  static const std::string prefix = FormattedLoaderTypeName() + " (base)";
  return prefix;
}

template <class TL, class TD, class TH, class TR>
PrefsUtils::PrefsEntryInt& LevelLoader<TL, TD, TH, TR>::LastSuccessfulLevelIndex() {
  return Core::PrefsGateway::LevelManagement::LastSuccessfulLevelIndex();
}

template <class TL, class TD, class TH, class TR>
PrefsUtils::PrefsEntryBool& LevelLoader<TL, TD, TH, TR>::DidCompleteAtLeastOnce() {
  return Core::PrefsGateway::LevelManagement::DidCompleteAtLeastOnce();
}

template <class TL, class TD, class TH, class TR>
PrefsUtils::PrefsEntryInt& LevelLoader<TL, TD, TH, TR>::LastSuccessfulVirtualLevelIndex() {
  return Core::PrefsGateway::LevelManagement::LastSuccessfulVirtualLevelIndex();
}

// Random mode needs the Randomized setting and a stored completion. HasValue is asked before
// Value, so a player without the entry counts as not having completed the list and gets the levels
// in order.
template <class TL, class TD, class TH, class TR>
bool LevelLoader<TL, TD, TH, TR>::IsInRandomLevelMode() const {
  return levelLoadMethodAfterCompletion_ == Loaders::LevelLoadMethodAfterCompletion::Randomized &&
         DidCompleteAtLeastOnce().HasValue() && DidCompleteAtLeastOnce().Value();
}

template <class TL, class TD, class TH, class TR>
TH& LevelLoader<TL, TD, TH, TR>::CurrentLevelInDatabase() {
  return LevelDatabase().GetLevelWithIndex(currentLevelIndex_);
}

template <class TL, class TD, class TH, class TR>
bool LevelLoader<TL, TD, TH, TR>::IsTutorial(int32_t levelIndex) {
  return LevelDatabase().GetLevelWithIndex(levelIndex).LevelType() ==
         LevelManagement::Levels::LevelType::Tutorial;
}

namespace {

// "<reason>." unless the reason already ends a sentence.
std::string Sentence(std::string reason) {
  // The empty test comes first because back() on an empty string is undefined. "disk full" becomes
  // "disk full.", while "Not found!" stays as it is.
  if (reason.empty() || (reason.back() != '.' && reason.back() != '!' && reason.back() != '?'))
    reason += '.';
  return reason;
}

}  // namespace

template <class TL, class TD, class TH, class TR>
void LevelLoader<TL, TD, TH, TR>::Init() {
  ModuleManagement::SingletonModule<TL>::Init();
  // Registering comes before the early returns below, so the loader is reachable whichever way the
  // recovery of the virtual index goes.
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
  // Only the count is recovered; currentLevelIndex_ is left alone. After a stored 11 the session's
  // first level gets virtual index 12, because LoadFirstLevel passes isReload as false.
  virtualCurrentLevelIndex_ = value;
}

template <class TL, class TD, class TH, class TR>
void LevelLoader<TL, TD, TH, TR>::SmartLoad() {
  const std::string& prefix = FormattedBaseLogPrefix();
  ProgressionManager* progression = LevelServiceLocator::Instance().ActiveProgressionManager();
  // This case is tested before the progression manager is needed, so a session can start its first
  // level without one.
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
  // Checked before anything is chosen, because picking at random moves the generator and
  // overwrites the saved state, which a refused request must not do.
  if (RefuseWhileLoading() || !CheckHasLevels()) return;
  if (hasFirstLevelOfTheSessionLoaded_) {
    Platform::Log::Warning(FormattedBaseLogPrefix() +
                           ": LoadFirstLevel is called, but first level has already loaded. "
                           "Continuing anyway.");
  }
  // Until a level is actually in, "the first level has loaded" would let the progression
  // manager record a completion of nothing.
  const bool wasLoaded = hasFirstLevelOfTheSessionLoaded_;
  // The destructor puts the flag back on each way out that did not finish a load, including an
  // exception thrown by LinearSuccessor or RandomPick. If an earlier load had set the flag, it
  // goes back to true.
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
    // Restoring the state has to come before the pick: on a fresh start RandomPick then repeats
    // the draw it saved last, so the same random level comes back as long as the level list is
    // unchanged. If nothing usable is stored, the generator goes on from its present state.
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
  // RandomPick refuses the level in play, so with a single level it could find nothing and would
  // throw. LinearSuccessor covers that case: from index 0 of 1 level, (0 + 1) % 1 gives 0 again.
  const int32_t index = IsInRandomLevelMode() && LevelDatabase().LevelCount() > 1
                            ? RandomPick()
                            : LinearSuccessor(currentLevelIndex_);
  // isReload is given as false, not left open: with a single level the same index comes up again,
  // and it still has to count as a new level in the virtual index.
  LoadLevel(index, false, false);
}

template <class TL, class TD, class TH, class TR>
void LevelLoader<TL, TD, TH, TR>::ReloadCurrentLevel() {
  // Passing true keeps the virtual index where it is, so retrying a level does not raise the
  // player's count.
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
  // Loads run inside the call, so a set flag is met by requests made from a hook or an event
  // listener of the running load. They are dropped, not queued.
  if (!isLoading_) return false;
  Platform::Log::Error(FormattedBaseLogPrefix() +
                       ": Already loading a level! Ignoring load request.");
  return true;
}

template <class TL, class TD, class TH, class TR>
bool LevelLoader<TL, TD, TH, TR>::CheckHasLevels() {
  // An empty list must stop here, since LoadLevel later divides by the level count in its modulo.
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
    // Index 12 of 5 levels becomes 2, so counting past the end starts the list again.
    index %= count;
  }
  // The comparison uses the corrected index: with level 2 of 5 in play, a request for 7 that
  // leaves isReload open is a reload.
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
    // Taken before the event and Prepare run, so the validity test further down looks at the level
    // that was in play when the load began.
    const TR previousLevelRuntime = CurrentLevelRuntime();
    const TH levelInDatabase = LevelDatabase().GetLevelWithIndex(levelIndexToLoad);

    const int32_t virtualBefore = virtualCurrentLevelIndex_;
    int32_t virtualAfter = virtualBefore;
    // Overwriting takes precedence over the reload rule. With a virtual index of 11, loading level
    // 3 gives 12, reloading keeps 11 and overwriting gives 3. At the largest int32_t the count
    // stays put, because adding one would overflow.
    if (overwriteVirtualIndex) {
      virtualAfter = levelIndexToLoad;
    } else if (!isReload && virtualBefore < std::numeric_limits<int32_t>::max()) {
      virtualAfter = virtualBefore + 1;
    }

    EventBus::EventBus<Events::LevelLoadStartedEvent>::Emit(
        this, Events::LevelLoadStartedEvent(previousLevelIndex, levelIndexToLoad, isReload,
                                            virtualBefore, virtualAfter));
    Prepare(levelIndexToLoad, levelInDatabase);

    // Unload runs only if the loader asks for it, a level was in play and its runtime is still
    // valid. An invalid runtime is logged, but the new level is loaded all the same.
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

    // The indices change between Unload and Load, so Unload still sees the old level as current
    // while Load, Cleanup and the completed event see the new one.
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
    // Without this reset, later loads would be refused after one failure.
    isLoading_ = false;
    Platform::Log::Error(prefix + ": Failed to load '" +
                         Utility::Utils::GetLevelName(levelIndexToLoad) +
                         "': " + Sentence(Platform::ExceptionMessage(std::current_exception())));
    return false;
  }
  // Cleared after the completed event, so a load requested by one of its listeners is refused; ask
  // for it once this call has returned.
  isLoading_ = false;
  return true;
}

template <class TL, class TD, class TH, class TR>
int32_t LevelLoader<TL, TD, TH, TR>::LinearSuccessor(int32_t levelIndex) {
  int32_t li = levelIndex;
  // Each step moves one level on and wraps: of 5 levels, 4 is followed by 0. The sum is made in 64
  // bits, because a stored index of 2147483647 plus one would overflow int32_t.
  for (int32_t step = 0; step < MaxSearchSteps; ++step) {
    const int32_t count = LevelDatabase().LevelCount();
    if (count <= 0) break;
    // From -1 (nothing loaded) the successor is 0; the index is never below -1 here.
    li = static_cast<int32_t>((static_cast<int64_t>(li) + 1) % count);
    // Before the first completion tutorials count like other levels. Afterwards they are passed
    // over: from the last level the search reaches 0, and goes on to 1 if 0 is a tutorial.
    if (!DidCompleteAtLeastOnce().Value()) return li;
    if (!IsTutorial(li)) return li;
  }
  // Reached when the list is empty or 499 steps found only tutorials. This happens outside
  // RunLoadRoutine, so the exception is not caught there as a failing hook's would be.
  throw Exceptions::PossibleInfiniteLoopException();
}

template <class TL, class TD, class TH, class TR>
int32_t LevelLoader<TL, TD, TH, TR>::RandomPick() {
  for (int32_t attempt = 0; attempt < MaxSearchSteps; ++attempt) {
    // The state is taken before each draw, because restoring the state after the draw would give
    // the following number instead of this one.
    const Platform::Random::State before = Platform::Random::state();
    const int32_t count = LevelDatabase().LevelCount();
    if (count <= 0) break;
    const int32_t drawn = Platform::Random::Range(0, count);
    // A rejected draw is not saved. If the first draw hits the level in play and the second is
    // accepted, the state between the two is stored, so a replay yields the accepted level at
    // once.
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
  // A stored 7 with 5 levels is returned unchanged; LinearSuccessor then starts at (7 + 1) % 5 =
  // 3.
  if (value >= count) {
    Platform::Log::Warning(FormattedBaseLogPrefix() + ": The stored '" + stored.Key() + "' " +
                           std::to_string(value) + " is past the last level of " +
                           Utility::Utils::GetFormattedName<TD>() + " (0 to " +
                           std::to_string(count - 1) + "); continuing with its successor.");
  }
  return value;
}

// The definitions above live in this source file, so a further loader type needs its own line
// here; without it the program would compile against the header and fail to link.
template class LevelLoader<SceneLevelLoader, Databases::SceneLevelDatabase,
                           LevelManagement::Levels::SceneLevel, Platform::SceneHandle>;
template class LevelLoader<TemplateLevelLoader, Databases::TemplateLevelDatabase,
                           LevelManagement::Levels::TemplateLevel,
                           Platform::Ref<Platform::SceneObject>>;

}  // namespace Talvo::Hestor::Common::LevelManagement::Loaders
