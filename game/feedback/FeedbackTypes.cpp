// The feedback components in the asset type registry.
#include "game/feedback/FeedbackTypes.h"

#include "game/feedback/CoinFlight.h"
#include "game/feedback/CollapseShake.h"
#include "game/feedback/HapticPulse.h"
#include "game/feedback/HitFeedback.h"
#include "game/feedback/EndingCelebration.h"
#include "game/feedback/LevelProgressBar.h"
#include "game/feedback/MusicPlayer.h"
#include "game/feedback/PauseMenu.h"
#include "game/feedback/RewardCountUp.h"
#include "game/feedback/ScreenPlacement.h"
#include "game/feedback/SteerHint.h"
#include "platform/assets/TypeRegistry.h"

namespace Talvo::Game {

// Enters twelve component types in the type registry so that they can be looked up by type name,
// as HitFeedback::ValidateData does with its hittable names. StarThresholds comes in with the
// EndingCelebration header. HitReaction and ScreenSpot have no entry, since they are plain values
// that their owning components reflect as part of a list field.
void RegisterFeedbackTypes() {
  Platform::RegisterType<HitFeedback>();
  Platform::RegisterType<CollapseShake>();
  Platform::RegisterType<CoinFlight>();
  Platform::RegisterType<RewardCountUp>();
  Platform::RegisterType<SteerHint>();
  Platform::RegisterType<LevelProgressBar>();
  Platform::RegisterType<ScreenPlacement>();
  Platform::RegisterType<StarThresholds>();
  Platform::RegisterType<EndingCelebration>();
  Platform::RegisterType<MusicPlayer>();
  Platform::RegisterType<PauseMenu>();
  Platform::RegisterType<HapticPulse>();
}

}  // namespace Talvo::Game
