// The text of a number in the framework's one fixed culture (period as decimal
// separator, comma as group separator), whatever the process locale says.
#pragma once

#include <cstdint>
#include <string>

namespace Talvo::Hestor::Common::Utility {

// Rounding to a number of decimals works on the value's 15 significant digits and
// rounds halves away from zero, so 1.05 gives 1.1 although its binary value is a hair
// below. Zero never carries a sign; non-finite values read "NaN", "Infinity" and
// "-Infinity".
class NumberText {
 public:
  NumberText() = delete;

  static std::string Integer(int64_t value);
  static std::string Integer(uint64_t value);
  static std::string Integer(int32_t value) { return Integer(static_cast<int64_t>(value)); }
  // Left-padded with zeros to at least `minDigits` digits ("05", "-05").
  static std::string Integer(int64_t value, int minDigits);

  // The shortest text that reads back as the same value: fixed notation for decimal
  // exponents from -5 to 14, otherwise "1.5E+20" / "1E-07".
  static std::string Float(float value);
  static std::string Double(double value);

  // Exactly `decimals` decimals ("1234.50"), with group separators when asked
  // ("1,234.50").
  static std::string Fixed(double value, int decimals, bool groupSeparators = false);
  // At most `maxDecimals` decimals and no trailing decimal zeros ("1.5", "2").
  static std::string UpTo(double value, int maxDecimals);
  // An integral value of any size, exactly ("100000002004087734272" for 1e20f).
  static std::string WholeNumber(double integralValue, int minDigits = 1);
};

}  // namespace Talvo::Hestor::Common::Utility
