// Number texts shown to players and in messages: abbreviated amounts, near-integers,
// signs and timers, all in the fixed culture whatever the process locale.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <string>

#include "core/Utility/Extensions.h"
#include "core/Utility/NumberText.h"
#include "core/Utility/Utils.h"

using Talvo::Hestor::Common::Utility::Extensions;
using Talvo::Hestor::Common::Utility::NumberText;
using Talvo::Hestor::Common::Utility::Utils;

namespace {

TEST(FormatNumber, AbbreviatesByThousandsTruncatingBeforeRounding) {
  struct Case {
    double value;
    const char* expected;
  };
  // Values below 1, negative values and NaN give "0". The unit is chosen before rounding, so
  // 999999 stays in thousands and reads "1000K". After T come two-letter units, one per factor of
  // 1000: 1e15 is "aa", 1e18 is "ab", and 1e93 is 26 steps after "aa", which carries over to "ba".
  const Case cases[] = {
      {0.5, "0"},        {-5, "0"},         {std::nan(""), "0"}, {1, "1"},
      {999, "999"},      {1000, "1K"},      {1234, "1.2K"},      {1500, "1.5K"},
      {1999, "2K"},      {12345, "12.3K"},  {999999, "1000K"},   {1150, "1.1K"},
      {2.5e9, "2.5B"},   {3.25e12, "3.3T"}, {1e15, "1aa"},       {1e18, "1ab"},
      {1.5e18, "1.5ab"}, {1e93, "1ba"},     {1.05e3, "1.1K"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utils::FormatNumber(c.value), c.expected) << c.value;
}

TEST(FormatClampIntegerIfTooClose, IntegerWhenCloseElseTwoDecimalsWithGroups) {
  struct Case {
    float value;
    float minDistance;
    const char* expected;
  };
  // 2.98 is 0.02 away from 3, within 0.05, while 2.9 is 0.1 away and keeps its decimals. Exact
  // halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A result of zero loses its minus
  // sign, and a value that is already whole counts as close even with a distance of 0.
  const Case cases[] = {
      {2.98f, 0.05f, "3"},
      {2.9f, 0.05f, "2.90"},
      {2.5f, 0.6f, "2"},
      {3.5f, 0.6f, "4"},
      {-2.5f, 0.6f, "-2"},
      {-0.2f, 0.5f, "0"},
      {1234.567f, 0.1f, "1,234.57"},
      {-1234567.25f, 0.1f, "-1,234,567.25"},
      {7, 0, "7"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utils::FormatClampIntegerIfTooClose(c.value, c.minDistance), c.expected)
        << c.value << " within " << c.minDistance;
  }
}

TEST(NumberTexts, SignsTimersAndPlainValues) {
  struct Case {
    std::string actual;
    const char* expected;
  };
  // Timers drop the fraction of a second: 75.9 becomes 75, which is 1 * 60 + 15. Minutes grow past
  // two digits and do not turn into hours, and negative or NaN times read "00:00". Zero gets no
  // sign, and 0.1f prints in its short form without float noise. 1e20f is written out in full,
  // showing the value the float really holds.
  const Case cases[] = {
      {Extensions::ToNumberWithSign(5), "+5"},
      {Extensions::ToNumberWithSign(0), "0"},
      {Extensions::ToNumberWithSign(-3), "-3"},
      {Extensions::ToNumberWithSign(0.1f), "+0.1"},
      {Extensions::ToNumberWithSign(-2.5), "-2.5"},
      {Extensions::FormatTimer(75.9f), "01:15"},
      {Extensions::FormatTimer(3600), "60:00"},
      {Extensions::FormatTimer(6000.5f), "100:00"},
      {Extensions::FormatTimer(-4), "00:00"},
      {Extensions::FormatTimer(std::numeric_limits<float>::quiet_NaN()), "00:00"},
      {NumberText::Double(1e20), "1E+20"},
      {NumberText::Double(1e-7), "1E-07"},
      {NumberText::Double(123456.789), "123456.789"},
      {NumberText::Double(-0.0), "0"},
      {NumberText::Float(std::numeric_limits<float>::infinity()), "Infinity"},
      {NumberText::Fixed(1.005, 2), "1.01"},  // 15 significant digits, half away from zero
      {NumberText::UpTo(0.05, 1), "0.1"},
      {NumberText::WholeNumber(1e20f), "100000002004087734272"},
      {Utils::GetLevelName(3), "Level_3"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// A locale whose numbers read "1.234,5" must not reach the framework's texts.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The character with the value 3, not the digit: it asks for groups of three digits.
  std::string do_grouping() const override { return "\3"; }
};

TEST(NumberTexts, IgnoreTheProcessLocale) {
  // The call returns the locale that was in force, which is needed to restore it. The new locale
  // owns the facet and deletes it, so there is no matching delete here.
  std::locale previous =
      std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  // The texts are made under the comma locale and compared after it is restored, so a failing
  // check cannot leave it active for other tests. This value has both a group and a decimal
  // separator and would read "1.234,57" if the locale got through.
  std::string grouped = Utils::FormatClampIntegerIfTooClose(1234.567f, 0.1f);
  std::string abbreviated = Utils::FormatNumber(1234);
  std::string plain = NumberText::Float(0.5f);
  std::locale::global(previous);
  EXPECT_EQ(grouped, "1,234.57");
  EXPECT_EQ(abbreviated, "1.2K");
  EXPECT_EQ(plain, "0.5");
}

}  // namespace
