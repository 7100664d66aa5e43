// ClaimButtonClickedEvent: the level reward was claimed on the level-complete screen.
#pragma once

#include "core/Utility/FormattedName.h"

namespace Talvo::Game {

struct ClaimButtonClickedEvent {
  HESTOR_FORMATTED_NAME(ClaimButtonClickedEvent)
};

}  // namespace Talvo::Game
