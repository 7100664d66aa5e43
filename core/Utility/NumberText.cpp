// Number texts built from decimal digits that we round and lay out ourselves, so that
// neither the C locale nor the standard library's choice of notation shows through.
#include "core/Utility/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace Talvo::Hestor::Common::Utility {

namespace {

// A decimal number as digits with the decimal point after `point` of them (point may
// be zero or negative for 0.00ddd, or beyond the digits for trailing zeros).
struct Decimal {
  bool negative = false;
  std::string digits;
  int point = 0;
};

const char* NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

// Digits of a text such as "-1.2345e+07", "0.001" or "123" (what printf writes; any other
// character than a digit before the exponent is the decimal point, whatever the C locale
// makes it).
Decimal Parse(std::string_view text) {
  Decimal d;
  size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    d.negative = true;
    ++i;
  }
  int pointAt = -1;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] < '0' || text[i] > '9') {
      pointAt = static_cast<int>(d.digits.size());
    } else {
      d.digits += text[i];
    }
  }
  int exponent = 0;
  if (i < text.size()) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    std::from_chars(text.data() + i, text.data() + text.size(), exponent);
    if (negativeExponent) exponent = -exponent;
  }
  d.point = (pointAt < 0 ? static_cast<int>(d.digits.size()) : pointAt) + exponent;
  // Leading zeros carry no value; dropping them keeps `point` meaningful.
  size_t lead = 0;
  while (lead + 1 < d.digits.size() && d.digits[lead] == '0') ++lead;
  d.digits.erase(0, lead);
  d.point -= static_cast<int>(lead);
  // Trailing zeros neither: layout pads with zeros where the digits run out.
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// printf's text of `value` with `precision` ("%.*e", "%.*f"): exact, correctly rounded.
std::string Print(const char* format, int precision, double value) {
  char buffer[400];  // "%.0f" of the largest double has 309 digits
  const int n = std::snprintf(buffer, sizeof buffer, format, precision, value);
  return std::string(buffer, n > 0 ? std::min(static_cast<size_t>(n), sizeof buffer - 1) : 0);
}

// printf's "%e" text with its last digit one higher (carrying): the next number of as
// many digits away from zero.
std::string NextUp(std::string text) {
  size_t i = text.find_first_of("eE");
  while (i-- > 0) {
    char& c = text[i];
    if (c < '0' || c > '9') {
      if (c == '-') break;
      continue;  // the decimal point
    }
    if (c != '9') {
      ++c;
      return text;
    }
    c = '0';
  }
  text.insert(i + 1, 1, '1');  // "9.99e+00" became "10.00e+00"
  return text;
}

// The fewest significant digits that read back as `value`, and of those the nearest to
// it. Up to `from` digits the interval of values that read back as a normal `value` is
// narrower than the digits' spacing, so that a shorter text that reads back is the same
// number as printf's rounding to `from` digits; past it, each precision is tried. A
// subnormal value has fewer bits, so it tries every precision. Below a power of two the
// interval is half as wide as above it, so there the nearest text may miss it while the
// next one up is inside.
template <typename T>
Decimal ShortestDigits(T value, int from, int most, T (*read)(const char*, char**)) {
  if (std::fpclassify(value) == FP_SUBNORMAL) from = 1;
  int exponent = 0;
  const bool powerOfTwo = std::frexp(value, &exponent) == (value < 0 ? -0.5 : 0.5);
  for (int digits = from;; ++digits) {
    const std::string text = Print("%.*e", digits - 1, static_cast<double>(value));
    if (digits >= most || read(text.c_str(), nullptr) == value) return Parse(text);
    if (powerOfTwo) {
      const std::string up = NextUp(text);
      if (read(up.c_str(), nullptr) == value) return Parse(up);
    }
  }
}

bool IsZero(const Decimal& d) {
  return d.digits.find_first_not_of('0') == std::string::npos;
}

// The value's 15 significant digits, the precision our rounding works on.
Decimal Significant15(double value) {
  return Parse(Print("%.*e", 14, value));
}

// Keeps `decimals` digits after the point, rounding half away from zero.
void Round(Decimal& d, int decimals) {
  int keep = d.point + decimals;
  if (keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0) {
    // assign(1, '0') rather than = "0": GCC 12 misreports the literal copy (-Wrestrict).
    d.digits.assign(1, '0');
    d.point = 1;
    return;
  }
  bool up = d.digits[static_cast<size_t>(keep)] >= '5';
  d.digits.resize(static_cast<size_t>(keep));
  if (up) {
    int i = keep - 1;
    for (; i >= 0; --i) {
      char& c = d.digits[static_cast<size_t>(i)];
      if (c == '9') {
        c = '0';
      } else {
        ++c;
        break;
      }
    }
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    }
  }
  if (d.digits.empty()) {
    d.digits.assign(1, '0');
    d.point = 1;
  }
}

std::string IntegerPart(const Decimal& d, bool groups) {
  std::string out;
  for (int i = 0; i < d.point; ++i)
    out += i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(i)] : '0';
  size_t first = out.find_first_not_of('0');
  out = first == std::string::npos ? "0" : out.substr(first);
  if (groups) {
    for (int at = static_cast<int>(out.size()) - 3; at > 0; at -= 3)
      out.insert(static_cast<size_t>(at), 1, ',');
  }
  return out;
}

// `count` digits after the point (zeros where the digits run out).
std::string FractionPart(const Decimal& d, int count) {
  std::string out;
  for (int i = d.point; i < d.point + count; ++i)
    out += i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(i)] : '0';
  return out;
}

std::string Layout(const Decimal& d, int decimals, bool groups, bool trimZeros) {
  std::string fraction = FractionPart(d, decimals);
  if (trimZeros) {
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  }
  std::string out = d.negative && !IsZero(d) ? "-" : "";
  out += IntegerPart(d, groups);
  if (!fraction.empty()) out += '.' + fraction;
  return out;
}

std::string Shortest(const Decimal& d) {
  if (IsZero(d)) return "0";
  std::string out = d.negative ? "-" : "";
  int exponent = d.point - 1;
  if (exponent >= -5 && exponent < 15) {
    int fractionDigits = static_cast<int>(d.digits.size()) - d.point;
    out += Layout({false, d.digits, d.point}, fractionDigits > 0 ? fractionDigits : 0, false, true);
    return out;
  }
  out += d.digits[0];
  if (d.digits.size() > 1) out += '.' + d.digits.substr(1);
  out += exponent < 0 ? "E-" : "E+";
  std::string e = NumberText::Integer(static_cast<int64_t>(exponent < 0 ? -exponent : exponent), 2);
  return out + e;
}

}  // namespace

std::string NumberText::Integer(int64_t value) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string NumberText::Integer(uint64_t value) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string NumberText::Integer(int64_t value, int minDigits) {
  bool negative = value < 0;
  // The magnitude as unsigned, so the lowest value has a magnitude too.
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string digits = Integer(magnitude);
  if (static_cast<int>(digits.size()) < minDigits)
    digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
  return negative ? "-" + digits : digits;
}

std::string NumberText::Float(float value) {
  if (!std::isfinite(value)) return NonFinite(value);
  return Shortest(ShortestDigits<float>(value, 6, 9, std::strtof));
}

std::string NumberText::Double(double value) {
  if (!std::isfinite(value)) return NonFinite(value);
  return Shortest(ShortestDigits<double>(value, 15, 17, std::strtod));
}

std::string NumberText::Fixed(double value, int decimals, bool groupSeparators) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (decimals < 0) decimals = 0;
  Decimal d = Significant15(value);
  Round(d, decimals);
  return Layout(d, decimals, groupSeparators, false);
}

std::string NumberText::UpTo(double value, int maxDecimals) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (maxDecimals < 0) maxDecimals = 0;
  Decimal d = Significant15(value);
  Round(d, maxDecimals);
  return Layout(d, maxDecimals, false, true);
}

std::string NumberText::WholeNumber(double integralValue, int minDigits) {
  if (!std::isfinite(integralValue)) return NonFinite(integralValue);
  // Every digit of an integral double, not only the first 15.
  Decimal d = Parse(Print("%.*f", 0, integralValue));
  std::string digits = IntegerPart(d, false);
  if (static_cast<int>(digits.size()) < minDigits)
    digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
  return d.negative && !IsZero(d) ? "-" + digits : digits;
}

}  // namespace Talvo::Hestor::Common::Utility
