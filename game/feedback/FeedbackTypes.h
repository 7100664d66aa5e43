// Registers the feedback components (hit bursts, collapse shake, coin flights, the reward
// count-up) with the asset type registry.
#pragma once

namespace Talvo::Game {

void RegisterFeedbackTypes();

}  // namespace Talvo::Game
