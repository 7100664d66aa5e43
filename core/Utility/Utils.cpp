// The static helpers of Utils.
#include "core/Utility/Utils.h"

#include <algorithm>
#include <cmath>

#include "core/Core/HestorCommonException.h"
#include "core/Utility/NumberText.h"
#include "platform/app/Random.h"

namespace Talvo::Hestor::Common::Utility {

using Core::HestorCommonException;

namespace {

// Round to nearest with halves to the even neighbour, whatever the floating-point
// environment's rounding mode is.
float RoundHalfToEven(float value) {
  // floor goes down for negative values too, so fraction is never negative: -2.5 gives lower -3
  // and fraction 0.5.
  float lower = std::floor(value);
  float fraction = value - lower;
  if (fraction > 0.5f) return lower + 1;
  if (fraction < 0.5f) return lower;
  // Only exact halves get here, and the even neighbour wins: 2.5 gives 2, 3.5 gives 4, -2.5 gives
  // -2.
  return std::fmod(lower, 2.0f) == 0 ? lower : lower + 1;
}

// The candidates Platform::Random::Range(min, max) can draw: [min, max), (max, min]
// when reversed, {min} when empty.
int64_t RangeLow(int32_t minInclusive, int32_t maxExclusive) {
  // A reversed range excludes its lower end: from 5 to 2 the candidates are 3, 4 and 5, so the low
  // is 3 and RangeCount gives 3.
  return maxExclusive < minInclusive ? int64_t{maxExclusive} + 1 : minInclusive;
}
int64_t RangeCount(int32_t minInclusive, int32_t maxExclusive) {
  if (maxExclusive == minInclusive) return 1;
  // The subtraction is done in 64 bits because the width of a full int32_t range does not fit in
  // 32.
  return maxExclusive > minInclusive ? int64_t{maxExclusive} - minInclusive
                                     : int64_t{minInclusive} - maxExclusive;
}

HestorCommonException NothingLeftToDraw(int32_t minInclusive, int32_t maxExclusive) {
  return HestorCommonException(
      "Failed to draw a random number from " + NumberText::Integer(minInclusive) + " to " +
      NumberText::Integer(maxExclusive) + ": every number of the range is excluded.");
}

}  // namespace

const std::map<int32_t, std::string>& Utils::units() {
  // The keys run from 0 without gaps, and FormatNumber uses the table's size as the point where
  // letter suffixes begin. Its constant 5 must change along with this table.
  static const std::map<int32_t, std::string> table = {
      {0, ""}, {1, "K"}, {2, "M"}, {3, "B"}, {4, "T"}};
  return table;
}

std::string Utils::GetLevelName(int32_t levelIndex) {
  return "Level_" + NumberText::Integer(levelIndex);
}

char Utils::GetRandomUppercaseEnglishLetter(std::string_view except) {
  // This check has to come first, because ConditionalGenerate would never return if no letter
  // could pass.
  bool anyAllowed = std::any_of(EnglishAlphabetUppercase.begin(), EnglishAlphabetUppercase.end(),
                                [&](char c) { return except.find(c) == std::string_view::npos; });
  if (!anyAllowed) {
    throw HestorCommonException(
        "Failed to draw a random letter: every letter of A to Z is excluded.");
  }
  return ConditionalGenerate<char>(
      [&](char c) { return except.find(c) == std::string_view::npos; },
      [] {
        return EnglishAlphabetUppercase[static_cast<size_t>(
            Platform::Random::Range(0, static_cast<int32_t>(EnglishAlphabetUppercase.size())))];
      });
}

std::string Utils::GetRandomUppercaseString(int32_t length, std::string_view excludedLetters) {
  std::string text;
  // With a length of 0 or less no letter is drawn, so even an exclusion of the whole alphabet
  // gives empty text and no exception.
  for (int32_t i = 0; i < length; ++i) text += GetRandomUppercaseEnglishLetter(excludedLetters);
  return text;
}

int32_t Utils::GetRandomIntExcept(int32_t minInclusive, int32_t maxExclusive, int32_t except) {
  // The span points at the by-value parameter, which lives until this call returns.
  return GetRandomIntExcept(minInclusive, maxExclusive, std::span<const int32_t>(&except, 1));
}

int32_t Utils::GetRandomIntExcept(int32_t minInclusive, int32_t maxExclusive,
                                  std::span<const int32_t> except) {
  auto allowed = [&](int32_t n) {
    return std::find(except.begin(), except.end(), n) == except.end();
  };
  // Only a range no larger than the exclusion list can be used up; check it by hand.
  int64_t count = RangeCount(minInclusive, maxExclusive);
  // Duplicates can make the list as long as the range without using it up: for 1 to 4 with {1, 1,
  // 2} the scan finds 3 and drawing goes ahead. The scan takes at most as many steps as the list
  // has entries.
  if (count <= static_cast<int64_t>(except.size())) {
    int64_t low = RangeLow(minInclusive, maxExclusive);
    bool anyAllowed = false;
    for (int64_t n = low; n < low + count && !anyAllowed; ++n)
      anyAllowed = allowed(static_cast<int32_t>(n));
    if (!anyAllowed) throw NothingLeftToDraw(minInclusive, maxExclusive);
  }
  return ConditionalGenerate<int32_t>(
      allowed, [&] { return Platform::Random::Range(minInclusive, maxExclusive); });
}

std::string Utils::FormatClampIntegerIfTooClose(float value, float minDistance) {
  float rounded = RoundHalfToEven(value);
  // A distance equal to minDistance still counts as close. With 0.1, 3.25 stays "3.25" while 3.05
  // becomes "3".
  if (std::fabs(value - rounded) > minDistance) return NumberText::Fixed(value, 2, true);
  return NumberText::WholeNumber(rounded);
}

std::string Utils::FormatNumber(double value) {
  // NaN is not below 1 but is no amount either.
  if (std::isnan(value) || value < 1) return "0";
  // Infinity must leave before the logarithm, since converting an infinite result to int32_t is
  // undefined.
  if (std::isinf(value)) return NumberText::Double(value);
  // k is the number of whole thousands steps, the base-1000 logarithm cut to an integer: 1234567
  // gives 2 and so the suffix "M". It is not negative, as values below 1 have already returned.
  int32_t k = static_cast<int32_t>(std::log(value) / std::log(1000.0));
  double p = std::pow(1000.0, k);
  std::string suffix;
  if (k < static_cast<int32_t>(units().size())) {
    suffix = units().at(k);
  } else {
    // Two letters count up from k = 5: 5 gives "aa", 6 "ab", 31 "ba". The largest double has k =
    // 102, which gives "dt", so the first letter stays within the alphabet.
    suffix += static_cast<char>(charA + (k - 5) / 26);
    suffix += static_cast<char>(charA + (k - 5) % 26);
  }
  // Cuts to two decimals before UpTo rounds to one: 1250 gives 1.25 and then "1.3K".
  double n = std::floor(value / p * 100) / 100;
  return NumberText::UpTo(n, 1) + suffix;
}

}  // namespace Talvo::Hestor::Common::Utility
