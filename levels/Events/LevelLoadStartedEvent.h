// Announced by the level loader before it unloads the previous level and loads the next.
#pragma once

#include <cstdint>

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::Common::LevelManagement::Events {

struct LevelLoadStartedEvent {
  PLATFORM_TYPE_NAME(LevelLoadStartedEvent)

  // Database index of the level that was loaded, -1 if none.
  int32_t CurrentLevelIndexBeforeLoad;
  int32_t CurrentLevelIndexAfterLoad;
  // The load repeats the same level and keeps the virtual index.
  bool IsReload;
  int32_t VirtualLevelIndexBeforeLoad;
  int32_t VirtualLevelIndexAfterLoad;

  LevelLoadStartedEvent(int32_t currentLevelIndexBeforeLoad, int32_t currentLevelIndexAfterLoad,
                        bool isReload, int32_t virtualLevelIndexBeforeLoad,
                        int32_t virtualLevelIndexAfterLoad)
      : CurrentLevelIndexBeforeLoad(currentLevelIndexBeforeLoad),
        CurrentLevelIndexAfterLoad(currentLevelIndexAfterLoad),
        IsReload(isReload),
        VirtualLevelIndexBeforeLoad(virtualLevelIndexBeforeLoad),
        VirtualLevelIndexAfterLoad(virtualLevelIndexAfterLoad) {}

  void Reflect(Platform::Visitor& v) {
    v.Field("CurrentLevelIndexBeforeLoad", CurrentLevelIndexBeforeLoad);
    v.Field("CurrentLevelIndexAfterLoad", CurrentLevelIndexAfterLoad);
    v.Field("IsReload", IsReload);
    v.Field("VirtualLevelIndexBeforeLoad", VirtualLevelIndexBeforeLoad);
    v.Field("VirtualLevelIndexAfterLoad", VirtualLevelIndexAfterLoad);
  }
};

}  // namespace Talvo::Hestor::Common::LevelManagement::Events
