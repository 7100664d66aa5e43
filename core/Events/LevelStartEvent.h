// LevelStartEvent: announced when the player starts a level, with the level's database
// index and virtual index; CurrentLevel reads the same pair from the active level loader.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/Utility/FormattedName.h"
#include "core/Utility/StaticMembers.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::Common {

struct LevelStartEvent {
  PLATFORM_TYPE_NAME(LevelStartEvent)

  int32_t LevelIndex;
  int32_t VirtualIndex;

  LevelStartEvent(int32_t levelIndex, int32_t virtualLevelIndex)
      : LevelIndex(levelIndex), VirtualIndex(virtualLevelIndex) {}

  // The active level loader's current level index and virtual index, read through the
  // provider the level system installs (the loader lives above the framework core).
  // Throws HestorCommonException while no provider is installed; whatever the provider
  // throws (no level service locator yet, say) leaves the call as it is.
  static LevelStartEvent CurrentLevel();
  using CurrentLevelProvider = std::function<LevelStartEvent()>;
  // Null uninstalls it.
  static void SetCurrentLevelProvider(CurrentLevelProvider provider);

  // "LevelStartEvent { LevelIndex = 2, VirtualIndex = 7 }".
  std::string ToString() const;

  void Reflect(Platform::Visitor& v) {
    v.Field("LevelIndex", LevelIndex);
    v.Field("VirtualIndex", VirtualIndex);
  }
  static void ReflectStatic(Utility::StaticMembers& m) {
    m.Property("CurrentLevel", &CurrentLevel);
  }
};

}  // namespace Talvo::Hestor::Common
