// The level loader as game code, tools and the progression manager reach it, through
// LevelServiceLocator::ActiveLoader(), whatever kind of level content it loads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "levels/Loaders/LevelLoadMethodAfterCompletion.h"
#include "levels/Loaders/VirtualLevelIndexPersistence.h"

namespace Talvo::Hestor::Common::LevelManagement::Loaders {

class ILevelLoader {
 public:
  virtual ~ILevelLoader() = default;

  virtual Loaders::LevelLoadMethodAfterCompletion LevelLoadMethodAfterCompletion() const = 0;
  virtual Loaders::VirtualLevelIndexPersistence VirtualLevelIndexPersistence() const = 0;
  // True while a load routine runs; loads asked for meanwhile are refused.
  virtual bool IsLoading() const = 0;
  virtual bool IsInRandomLevelMode() const = 0;
  // The level's ordinal over the player's whole history (shown plus one); -1 before any load.
  virtual int32_t VirtualCurrentLevelIndex() const = 0;
  // The database index of the level in play; -1 before any load.
  virtual int32_t CurrentLevelIndex() const = 0;
  virtual bool HasFirstLevelOfTheSessionLoaded() const = 0;

  // Every load runs to its end inside the call, both events included.
  virtual void SmartLoad() = 0;
  virtual void LoadFirstLevel() = 0;
  virtual void ReloadCurrentLevel() = 0;
  virtual void LoadNextLevel() = 0;
  // An absent isReload means "a reload exactly when the (corrected) index is the current one".
  virtual void LoadLevelWithIndex(int32_t levelIndex, std::optional<bool> isReload = std::nullopt,
                                  bool overwriteVirtualIndex = false) = 0;

  // The formatted name of the concrete loader class, for the level service locator.
  virtual const std::string& GetFormattedName() const = 0;

 protected:
  ILevelLoader() = default;
  ILevelLoader(const ILevelLoader&) = default;
  ILevelLoader& operator=(const ILevelLoader&) = default;
};

}  // namespace Talvo::Hestor::Common::LevelManagement::Loaders
