// TalvoOpsDemo: a test screen that drives the simulated ads through events only. It asks
// for an interstitial every `interstitialPeriod` seconds and offers a rewarded ad that
// raises an upgrade level.
#pragma once

#include <cstdint>

#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Talvo::Hestor::Common::Ops {

struct AdReadyEvent;
struct AdShownEvent;

class TalvoOpsDemo final : public Platform::Component {
  PLATFORM_TYPE_NAME(TalvoOpsDemo)

 public:
  float interstitialPeriod = 20;
  float adNotReadyWarningDuration = 3;
  Platform::Ref<Platform::Button> requestInterstitialButton;
  Platform::Ref<Platform::Button> requestRewardedButton;
  Platform::Ref<Platform::Text> upgradeLevelText;
  Platform::Ref<Platform::Text> interstitialCounterText;
  Platform::Ref<Platform::Text> adNotLoadedYetText;

  float interstitialCountdownTime = 0;
  int32_t currentLevel = 0;

  // The click handlers of the two buttons.
  void RequestInterstitial();
  void RequestRewarded();
  // Shows the "not loaded yet" label for adNotReadyWarningDuration seconds.
  void ShowAdNotReadyError();

  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void Update() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  // A request button is usable again once an ad of its type is ready or has been shown.
  void OnAdReady(Platform::Object* sender, const AdReadyEvent& e);
  void OnAdShown(Platform::Object* sender, const AdShownEvent& e);
  void EnableButtonFor(int32_t adType);
  void SetWarningShown(bool shown);
  void OnRewardedWatched();
  Platform::Routine HideWarningLater(float seconds);
};

}  // namespace Talvo::Hestor::Common::Ops
