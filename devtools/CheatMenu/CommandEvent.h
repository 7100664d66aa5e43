// A command typed into the cheat menu, split into its words.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::Common::Cheats {

struct CommandEvent {
  PLATFORM_TYPE_NAME(CommandEvent)

  std::vector<std::string> parameters;

  explicit CommandEvent(std::vector<std::string> parameters) : parameters(std::move(parameters)) {}

  void Reflect(Platform::Visitor& v) { v.Field("parameters", parameters); }
};

}  // namespace Talvo::Hestor::Common::Cheats
