// Announced by the level loader once the next level is in; it carries the same values as
// the load-started event and the loaded level's event name ("Level_<index>").
#pragma once

#include <cstdint>
#include <string>

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::Common::LevelManagement::Events {

struct LevelLoadCompletedEvent {
  PLATFORM_TYPE_NAME(LevelLoadCompletedEvent)

  int32_t CurrentLevelIndexBeforeLoad;
  int32_t CurrentLevelIndexAfterLoad;
  bool IsReload;
  int32_t VirtualLevelIndexBeforeLoad;
  int32_t VirtualLevelIndexAfterLoad;
  // "Level_<CurrentLevelIndexAfterLoad>", whatever the level's handle is named.
  std::string CurrentLevelNameAfterLoad;

  LevelLoadCompletedEvent(int32_t currentLevelIndexBeforeLoad, int32_t currentLevelIndexAfterLoad,
                          bool isReload, int32_t virtualLevelIndexBeforeLoad,
                          int32_t virtualLevelIndexAfterLoad);

  void Reflect(Platform::Visitor& v) {
    v.Field("CurrentLevelIndexBeforeLoad", CurrentLevelIndexBeforeLoad);
    v.Field("CurrentLevelIndexAfterLoad", CurrentLevelIndexAfterLoad);
    v.Field("IsReload", IsReload);
    v.Field("VirtualLevelIndexBeforeLoad", VirtualLevelIndexBeforeLoad);
    v.Field("VirtualLevelIndexAfterLoad", VirtualLevelIndexAfterLoad);
    v.Field("CurrentLevelNameAfterLoad", CurrentLevelNameAfterLoad);
  }
};

}  // namespace Talvo::Hestor::Common::LevelManagement::Events
