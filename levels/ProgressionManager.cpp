// Declaring level ends and the stored progression.
#include "levels/ProgressionManager.h"

#include <string>

#include "core/EventBus/EventBus.h"
#include "core/Prefs/PrefsGateway.h"
#include "levels/Databases/ILevelDatabase.h"
#include "levels/Events/LevelCompletedEvent.h"
#include "levels/LevelServiceLocator.h"
#include "levels/Loaders/ILevelLoader.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/prefs/Settings.h"

namespace Talvo::Hestor::Common::LevelManagement {

namespace {

// Turns a declared level end into stored progress and a LevelCompletedEvent. The loader and
// database are looked up through LevelServiceLocator on each call, so the index and count getters
// follow whatever is registered at that moment. HandleLevelComplete passes its guards first, then
// sets the flags, writes and saves the stored entries, and emits the event last. The handled flag
// it sets blocks a repeat until OnLevelLoadCompleted clears it, which depends on the listener
// added in InitSecondPass.
Loaders::ILevelLoader* ActiveLoader() {
  return LevelServiceLocator::Instance().ActiveLoader();
}

Databases::ILevelDatabase* ActiveDatabase() {
  return LevelServiceLocator::Instance().ActiveDatabase();
}

}  // namespace

// One stored entry is enough: a last successful level counts even when the completed-once flag was
// never written.
bool ProgressionManager::HasAnyProgressionData() {
  return LastSuccessfulLevelIndex().HasValue() || DidCompleteAtLeastOnce().HasValue();
}

PrefsUtils::PrefsEntryInt& ProgressionManager::LastSuccessfulLevelIndex() {
  return Core::PrefsGateway::LevelManagement::LastSuccessfulLevelIndex();
}

PrefsUtils::PrefsEntryBool& ProgressionManager::DidCompleteAtLeastOnce() {
  return Core::PrefsGateway::LevelManagement::DidCompleteAtLeastOnce();
}

PrefsUtils::PrefsEntryInt& ProgressionManager::LastSuccessfulVirtualLevelIndex() {
  return Core::PrefsGateway::LevelManagement::LastSuccessfulVirtualLevelIndex();
}

int32_t ProgressionManager::CurrentLevelIndex() {
  Loaders::ILevelLoader* loader = ActiveLoader();
  return loader ? loader->CurrentLevelIndex() : -1;
}

int32_t ProgressionManager::LevelCount() {
  Databases::ILevelDatabase* database = ActiveDatabase();
  return database ? database->LevelCount() : 0;
}

int32_t ProgressionManager::VirtualCurrentLevelIndex() {
  Loaders::ILevelLoader* loader = ActiveLoader();
  return loader ? loader->VirtualCurrentLevelIndex() : -1;
}

void ProgressionManager::Init() {
  SingletonModule::Init();
  LevelServiceLocator::Instance().RegisterActiveProgressionManager(this);
}

void ProgressionManager::InitSecondPass() {
  SingletonModule::InitSecondPass();
  // A module lives as long as the app, so the listener is never removed.
  EventBus::EventBus<Events::LevelLoadCompletedEvent>::AddListener<
      &ProgressionManager::OnLevelLoadCompleted>(this);
}

void ProgressionManager::OnLevelLoadCompleted(Platform::Object* /*sender*/,
                                              const Events::LevelLoadCompletedEvent& /*e*/) {
  // The event's content is not looked at, so reloading the same level also clears the flag and a
  // replay can be declared complete again.
  DidHandleCompleteForCurrentLevel = false;
}

void ProgressionManager::HandleLevelComplete(
    bool isSuccess, int32_t score, std::optional<int32_t> levelIndexOverride,
    std::optional<int32_t> virtualLevelIndexOverride, std::optional<bool> canPerformSafetyChecks,
    bool canSetDidHandleCompleteForCurrentLevel, bool canSetLastSuccessfulLevelIndex,
    bool canSetLastSuccessfulVirtualLevelIndex, bool canSetDidCompleteAtLeastOnce,
    bool canSetWasLatestCompleteASuccess) {
  Loaders::ILevelLoader* loader = ActiveLoader();
  // With either one missing, the call ends before flags, storage or event are touched. If both are
  // missing, the message names the loader.
  if (!loader || !ActiveDatabase()) {
    Platform::Log::Error(
        std::string("ProgressionManager: Failed to handle level complete: no level ") +
        (loader ? "database" : "loader") +
        " is registered with the LevelServiceLocator. List it in the module registry.");
    return;
  }
  // An explicit value wins over the editor default, so passing false lets a repeated declaration
  // through outside the editor too.
  const bool safetyChecks = canPerformSafetyChecks.has_value() ? *canPerformSafetyChecks
                                                               : !Platform::Application::isEditor();
  if (safetyChecks) {
    if (!loader->HasFirstLevelOfTheSessionLoaded()) {
      Platform::Log::Error(
          "ProgressionManager: Cannot handle level complete, no levels are loaded yet!");
      return;
    }
    // Tested before any write, so a refused repeat neither changes WasLatestCompleteASuccess nor
    // emits a second event.
    if (DidHandleCompleteForCurrentLevel) {
      Platform::Log::Warning("ProgressionManager: Complete of level " +
                             std::to_string(CurrentLevelIndex()) + " already handled! Ignoring.");
      return;
    }
  }
  if (canSetWasLatestCompleteASuccess) WasLatestCompleteASuccess = isSuccess;

  const int32_t levelIndex = levelIndexOverride.value_or(CurrentLevelIndex());
  const int32_t virtualLevelIndex = virtualLevelIndexOverride.value_or(VirtualCurrentLevelIndex());
  // An override naming another level leaves the flag alone: with level 4 in play, declaring level
  // 2 complete still lets level 4 be declared afterwards.
  if (canSetDidHandleCompleteForCurrentLevel && levelIndex == CurrentLevelIndex())
    DidHandleCompleteForCurrentLevel = true;

  // A failed level writes nothing to the stored progress, but it still reaches the event below.
  if (isSuccess) {
    if (canSetLastSuccessfulLevelIndex) LastSuccessfulLevelIndex().SetValue(levelIndex);
    if (canSetLastSuccessfulVirtualLevelIndex)
      LastSuccessfulVirtualLevelIndex().SetValue(virtualLevelIndex);
    // Indices start at 0, so with 10 levels finishing index 9 sets the entry. Finishing an earlier
    // level later does not reset it.
    if (canSetDidCompleteAtLeastOnce && levelIndex == LevelCount() - 1)
      DidCompleteAtLeastOnce().SetValue(true);
    // A completed level is progress a player would not forgive losing to a crash or a
    // kill: make it durable now, in one small transaction of the keys just written.
    Platform::Settings::Current().Save();
  }

  // Emitted after the writes, so a listener that reads the stored entries finds this level's
  // result already there.
  EventBus::EventBus<Events::LevelCompletedEvent>::Emit(
      this, Events::LevelCompletedEvent(levelIndex, virtualLevelIndex, isSuccess, score));
}

}  // namespace Talvo::Hestor::Common::LevelManagement
