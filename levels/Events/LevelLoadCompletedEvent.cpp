// The load-completed event's level name.
#include "levels/Events/LevelLoadCompletedEvent.h"

#include "core/Utility/Utils.h"

namespace Talvo::Hestor::Common::LevelManagement::Events {

// Copies the five load values and derives the level name from the database index after the load,
// not from the virtual index. With an after-load index of 4 and a virtual index of 12, the name is
// "Level_4". Listeners therefore get the name ready-made with the event.
LevelLoadCompletedEvent::LevelLoadCompletedEvent(int32_t currentLevelIndexBeforeLoad,
                                                 int32_t currentLevelIndexAfterLoad, bool isReload,
                                                 int32_t virtualLevelIndexBeforeLoad,
                                                 int32_t virtualLevelIndexAfterLoad)
    : CurrentLevelIndexBeforeLoad(currentLevelIndexBeforeLoad),
      CurrentLevelIndexAfterLoad(currentLevelIndexAfterLoad),
      IsReload(isReload),
      VirtualLevelIndexBeforeLoad(virtualLevelIndexBeforeLoad),
      VirtualLevelIndexAfterLoad(virtualLevelIndexAfterLoad),
      CurrentLevelNameAfterLoad(Utility::Utils::GetLevelName(currentLevelIndexAfterLoad)) {}

}  // namespace Talvo::Hestor::Common::LevelManagement::Events
