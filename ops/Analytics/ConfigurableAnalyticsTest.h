// ConfigurableAnalyticsTest: sends one configurable event with text parameters set in the
// scene, for a button to bind to.
#pragma once

#include <string>
#include <vector>

#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Hestor::Common::Ops {

class ConfigurableAnalyticsTest final : public Platform::Component {
  PLATFORM_TYPE_NAME(ConfigurableAnalyticsTest)

 public:
  std::string title;
  std::vector<std::string> parameterNames;
  std::vector<std::string> parameters;

  // Emits parameterNames[i] -> parameters[i] for each parameter, with this as sender.
  // Fewer names than parameters is reported in the log and sends nothing.
  void LaunchEvent();

  void Reflect(Platform::Visitor& v) override;
};

}  // namespace Talvo::Hestor::Common::Ops
