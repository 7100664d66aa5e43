// ClaimButtonClickedEvent: the level reward was claimed on the level-complete screen.
#pragma once

#include "core/Utility/FormattedName.h"

namespace Talvo::Game {

struct ClaimButtonClickedEvent {
  PLATFORM_TYPE_NAME(ClaimButtonClickedEvent)
};

}  // namespace Talvo::Game
