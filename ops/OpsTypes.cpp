// The operations layer's types in the asset type registry.
#include "ops/OpsTypes.h"

#include "ops/Ads/FakeInterstitialAd.h"
#include "ops/Ads/FakeRewardedAd.h"
#include "ops/Ads/LoadingIcon.h"
#include "ops/Ads/TalvoAds.h"
#include "ops/Ads/TalvoOps.h"
#include "ops/Ads/TalvoOpsDemo.h"
#include "ops/Analytics/ConfigurableAnalyticsTest.h"
#include "ops/Analytics/TalvoAnalytics.h"
#include "platform/assets/TypeRegistry.h"

namespace Talvo::Hestor::Common::Ops {

// Hands the operations layer's components to the platform's type registry, one call for each type.
// A new component that data files should name needs its header included above and a line of its
// own here, and the list in OpsTypes.h should follow.
void RegisterOpsTypes() {
  Platform::RegisterType<TalvoOps>();
  Platform::RegisterType<TalvoAds>();
  Platform::RegisterType<FakeInterstitialAd>();
  Platform::RegisterType<FakeRewardedAd>();
  Platform::RegisterType<LoadingIcon>();
  Platform::RegisterType<TalvoOpsDemo>();
  Platform::RegisterType<TalvoAnalytics>();
  Platform::RegisterType<ConfigurableAnalyticsTest>();
}

}  // namespace Talvo::Hestor::Common::Ops
