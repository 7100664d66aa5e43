// The ending state.
#include "game/flow/EndingState.h"

#include "game/flow/EndingMenu.h"

namespace Talvo::Game {

void EndingState::OnEnter() { EndingMenu::Open(); }

void EndingState::OnExit() { EndingMenu::Close(); }

}  // namespace Talvo::Game
