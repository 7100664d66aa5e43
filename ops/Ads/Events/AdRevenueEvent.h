// The revenue a real ad service reports for one shown ad.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::Common::Ops {

struct AdRevenueEvent {
  PLATFORM_TYPE_NAME(AdRevenueEvent)

  std::string adId;
  int32_t adType = 0;
  std::string country;
  int32_t mediationNetworkId = 0;
  std::string networkName;
  std::string place;
  // An amount means nothing without the currency field; no conversion happens here.
  double revenue = 0;
  std::string currency;

  AdRevenueEvent(std::string adId, int32_t adType, std::string country, int32_t mediationNetworkId,
                 std::string networkName, std::string place, double revenue, std::string currency)
      : adId(std::move(adId)),
        adType(adType),
        country(std::move(country)),
        mediationNetworkId(mediationNetworkId),
        networkName(std::move(networkName)),
        place(std::move(place)),
        revenue(revenue),
        currency(std::move(currency)) {}

  // The quoted names are separate from the C++ members, so renaming a member does not change what
  // a visitor sees.
  void Reflect(Platform::Visitor& v) {
    v.Field("adId", adId);
    v.Field("adType", adType);
    v.Field("country", country);
    v.Field("mediationNetworkId", mediationNetworkId);
    v.Field("networkName", networkName);
    v.Field("place", place);
    v.Field("revenue", revenue);
    v.Field("currency", currency);
  }
};

}  // namespace Talvo::Hestor::Common::Ops
