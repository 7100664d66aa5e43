// When an init-action component performs its action.
#pragma once

#include <cstdint>
#include <string_view>

namespace Talvo::Hestor::Common::Utility {

enum class InitMoment : int32_t { WhenCreated = 0, WhenEnabled = 1, BeforeFirstFrame = 2 };

constexpr std::string_view EnumName(InitMoment moment) {
  switch (moment) {
    case InitMoment::WhenCreated:
      return "WhenCreated";
    case InitMoment::WhenEnabled:
      return "WhenEnabled";
    case InitMoment::BeforeFirstFrame:
      return "BeforeFirstFrame";
  }
  return {};
}

}  // namespace Talvo::Hestor::Common::Utility
