// Registers the operations layer's components by the names data files use.
#pragma once

namespace Talvo::Hestor::Common::Ops {

// "TalvoOps", "TalvoAds", "FakeInterstitialAd", "FakeRewardedAd", "LoadingIcon",
// "TalvoOpsDemo", "TalvoAnalytics" and "ConfigurableAnalyticsTest". Calling it again is
// harmless.
void RegisterOpsTypes();

}  // namespace Talvo::Hestor::Common::Ops
