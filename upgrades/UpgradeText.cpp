// Composite formats and general-format numbers, independent of the process locale.
#include "upgrades/UpgradeText.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "core/Utility/NumberText.h"

namespace Talvo::Hestor::UpgradeSystem {

std::string GeneralNumber(double value) {
  if (!std::isfinite(value)) return Common::Utility::NumberText::Double(value);
  // Negative zero compares equal to 0 too, so it gives "0" where printf would write "-0".
  if (value == 0) return "0";
  char buffer[64];
  // Rounds to seven significant digits and switches to an exponent for large or tiny values:
  // 12345678 becomes "1.234568e+07", then "1.234568E+07" below.
  std::snprintf(buffer, sizeof buffer, "%.7g", value);
  std::string text;
  for (const char* c = buffer; *c; ++c) {
    if (*c == ',') {
      text += '.';  // a locale with a decimal comma
    } else if (*c == 'e') {
      text += 'E';
    } else {
      text += *c;
    }
  }
  return text;
}

std::string GeneralNumber(int value) {
  return Common::Utility::NumberText::Integer(static_cast<int64_t>(value));
}

std::string FormatText(std::string_view format, std::initializer_list<std::string> arguments) {
  const std::vector<std::string> args(arguments);
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // Doubled braces are tested before placeholders, so "{{0}}" yields the literal "{0}" and not
    // an argument.
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      size_t close = format.find('}', i + 1);
      if (close != std::string_view::npos && close > i + 1) {
        size_t index = 0;
        bool digits = true;
        for (size_t k = i + 1; k < close; ++k) {
          // The cap is tested before each multiplication, so index stays at or below 10009 and a
          // long run of digits can't overflow it.
          if (format[k] < '0' || format[k] > '9' || index > 1000) {
            digits = false;
            break;
          }
          index = index * 10 + static_cast<size_t>(format[k] - '0');
        }
        if (digits && index < args.size()) {
          out += args[index];
          // The loop's ++i then steps past the '}'. Inserted text is not scanned again, so braces
          // inside an argument stay literal.
          i = close;
          continue;
        }
      }
    }
    out += c;
  }
  return out;
}

}  // namespace Talvo::Hestor::UpgradeSystem
