// The value of a game parameter: absent, a 32-bit integer, a 32-bit float or a string.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace Talvo::Hestor::Common::GameParameters {

using GameParameterValue = std::variant<std::monostate, int32_t, float, std::string>;

// The text form used by the table's log lines: numbers in the fixed culture, a string as
// it is, and "null" for an absent value.
std::string ValueText(const GameParameterValue& value);
// "Integer", "Decimal", "String" or "absent", for error lines.
const char* ValueKindName(const GameParameterValue& value);

}  // namespace Talvo::Hestor::Common::GameParameters
