// A titled analytics event with numeric parameters, optionally named one by one.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::Common::Ops {

struct CustomAnalyticsEvent {
  PLATFORM_TYPE_NAME(CustomAnalyticsEvent)

  std::string title;
  // May be absent; when present, one name per parameter.
  std::optional<std::vector<std::string>> paramNames;
  std::optional<std::vector<float>> parameters;

  CustomAnalyticsEvent(std::string title, std::optional<std::vector<std::string>> paramNames,
                       std::optional<std::vector<float>> parameters)
      : title(std::move(title)),
        paramNames(std::move(paramNames)),
        parameters(std::move(parameters)) {}

  void Reflect(Platform::Visitor& v) { v.Field("title", title); }
};

}  // namespace Talvo::Hestor::Common::Ops
