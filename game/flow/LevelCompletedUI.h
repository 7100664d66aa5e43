// LevelCompletedUI: the level's reward, 100 to start plus every coin collected while the
// panel is enabled, shown on the ending screen; its claim button pays the reward, reports
// the claim, shows an interstitial when one is loaded, the level allows it and the last one
// is long enough ago, and loads the next level.
#pragma once

#include <cstdint>
#include <optional>

#include "game/events/CollectibleCollectedEvent.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Talvo::Game {

class LevelCompletedUI final : public Platform::Component {
  PLATFORM_TYPE_NAME(LevelCompletedUI)

 public:
  static constexpr int32_t kBaseReward = 100;
  static constexpr int32_t kInterstitialAdType = 0;

  Platform::Ref<Platform::Text> earnedMoneyText;
  Platform::Ref<Platform::Button> claimButton;
  // The reward of the level in progress; a claim does not reset it.
  int32_t earnedMoneyInLevel = 0;
  // Seconds of play (game time) that must pass after an interstitial before the next one;
  // which levels may show one at all is their ad relation in the level database.
  float minSecondsBetweenInterstitials = 120;

  void OnClaimButtonClick();

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void Reflect(Platform::Visitor& v) override;

  // The game time of the last interstitial shown at a claim, kept across levels (each level
  // has a panel of its own).
  static void ResetForTests() { lastInterstitialTime_.reset(); }

 private:
  void ShowInterstitialIfAllowed();
  void OnCollectibleCollected(Platform::Object* sender, const CollectibleCollectedEvent& e);

  static inline std::optional<double> lastInterstitialTime_;
};

}  // namespace Talvo::Game
