// Records the end of the level in play: the stored progression the level loader reads,
// the two flags SmartLoad consults, and the level-completed event.
#pragma once

#include <cstdint>
#include <optional>

#include "core/ModuleManagement/SingletonModule.h"
#include "core/Prefs/PrefsEntryBool.h"
#include "core/Prefs/PrefsEntryInt.h"
#include "levels/Events/LevelLoadCompletedEvent.h"
#include "platform/engine/Object.h"

namespace Talvo::Hestor::Common::LevelManagement {

class ProgressionManager final : public ModuleManagement::SingletonModule<ProgressionManager> {
  PLATFORM_TYPE_NAME(ProgressionManager)

 public:
  // The end of the level in play has been declared; cleared by every completed load.
  bool DidHandleCompleteForCurrentLevel = false;
  bool WasLatestCompleteASuccess = false;

  // Whether anything of the player's progress is stored.
  static bool HasAnyProgressionData();
  static PrefsUtils::PrefsEntryInt& LastSuccessfulLevelIndex();
  static PrefsUtils::PrefsEntryBool& DidCompleteAtLeastOnce();
  static PrefsUtils::PrefsEntryInt& LastSuccessfulVirtualLevelIndex();
  // The active loader's and database's values; -1 (indices) and 0 (count) while the level
  // service locator has none.
  static int32_t CurrentLevelIndex();
  static int32_t LevelCount();
  static int32_t VirtualCurrentLevelIndex();

  void Init() override;
  void InitSecondPass() override;

  // Declares the end of the level in play. Safety checks (on unless the app runs inside the
  // editor, when absent) refuse a declaration before the first level has loaded and a second
  // one for the same level.
  void HandleLevelComplete(bool isSuccess, int32_t score = 0,
                           std::optional<int32_t> levelIndexOverride = std::nullopt,
                           std::optional<int32_t> virtualLevelIndexOverride = std::nullopt,
                           std::optional<bool> canPerformSafetyChecks = std::nullopt,
                           bool canSetDidHandleCompleteForCurrentLevel = true,
                           bool canSetLastSuccessfulLevelIndex = true,
                           bool canSetLastSuccessfulVirtualLevelIndex = true,
                           bool canSetDidCompleteAtLeastOnce = true,
                           bool canSetWasLatestCompleteASuccess = true);

 private:
  void OnLevelLoadCompleted(Platform::Object* sender, const Events::LevelLoadCompletedEvent& e);
};

}  // namespace Talvo::Hestor::Common::LevelManagement
