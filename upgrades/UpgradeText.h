// The texts of the upgrade framework: composite formats ("Lvl {0}") and numbers in the
// general format (at most 7 significant digits, no trailing zeros: 12, 0.5).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Talvo::Hestor::UpgradeSystem {

std::string GeneralNumber(double value);
std::string GeneralNumber(int value);

// Replaces {0}, {1}, ... by the arguments; "{{" and "}}" stand for braces. A placeholder
// without an argument stays as it is written.
std::string FormatText(std::string_view format, std::initializer_list<std::string> arguments);

}  // namespace Talvo::Hestor::UpgradeSystem
