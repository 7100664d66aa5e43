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
  // The unit is chosen before rounding, so 999999 becomes 999.999 and then "1000K", not "1M".
  // Anything below 1, and NaN, reads "0". Beyond T the units are letter pairs, one per factor of
  // 1000 from 1e15: 1e93 is 26 steps past "aa", which runs through "az" and lands on "ba". 1150
  // gives "1.1K" where simple half-up rounding would give "1.2K", because truncation comes first
  // and the double nearest 1.15 lies just below it.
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
  // 2.98 is 0.02 from 3, within 0.05, and becomes "3"; 2.9 is 0.1 away and keeps two decimals.
  // Halves go to the even neighbour, so 2.5 gives "2" and 3.5 gives "4". A result of zero loses
  // its minus sign, and a whole number counts as close even with a distance of 0.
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
  // Only values above zero get a plus sign. Timers drop the fraction and never roll over into
  // hours: 75.9 is 1 minute and 15 seconds, 6000.5 is 100 minutes. Negative and NaN times read
  // "00:00". Very large and very small doubles switch to an exponent of at least two digits.
  // WholeNumber writes the exact value of the float, which for 1e20f is not a round number.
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

// The shortest texts where they are hardest to find: subnormals (fewer digits read back),
// powers of two (the values that read back reach twice as far above as below), the ends
// of the range; and rounding that lands on a tie of the 15 significant digits.
TEST(NumberTexts, ShortestAndRoundedTextsAtTheEdgesOfTheRange) {
  struct Case {
    std::string actual;
    const char* expected;
  };
  // Hexadecimal literals fix the exact bits, so no rounding of a decimal literal can blur a case.
  // The smallest float, 0x1p-149f, is about 1.4E-45, yet "1E-45" is enough because no other float
  // is nearer to it. In the Fixed row, 1234567890123455 has 16 digits; cutting it to 15 meets a
  // tie on the last 5, which goes away from zero and gives ...460. A value rounded to zero keeps
  // its decimals but not its minus sign.
  const Case cases[] = {
      {NumberText::Double(0x0.0000000000001p-1022), "5E-324"},
      {NumberText::Double(0x0.0000000000003p-1022), "1.5E-323"},
      {NumberText::Double(0x1p-1022), "2.2250738585072014E-308"},
      {NumberText::Double(0x1.fffffffffffffp+1023), "1.7976931348623157E+308"},
      {NumberText::Double(0x1p-24), "5.960464477539063E-08"},
      {NumberText::Double(0x1p+89), "6.189700196426902E+26"},
      {NumberText::Double(0x1.52d02c7e14af6p+76), "1E+23"},
      {NumberText::Double(0x1.999999999999ap-4), "0.1"},
      {NumberText::Double(0x1.3333333333333p-2), "0.3"},
      {NumberText::Double(0x1.5555555555555p-1), "0.6666666666666666"},
      {NumberText::Double(0x1.b69b4ba630f35p+56), "1.2345678901234568E+17"},
      {NumberText::Float(0x1.99999ap-4f), "0.1"},
      {NumberText::Float(0x1.555556p-2f), "0.33333334"},
      {NumberText::Float(0x1.fffffep+127f), "3.4028235E+38"},
      {NumberText::Float(0x1p-126f), "1.1754944E-38"},
      {NumberText::Float(0x1p-149f), "1E-45"},
      {NumberText::Float(0x1p-96f), "1.2621775E-29"},
      {NumberText::Float(0x1p+87f), "1.5474251E+26"},
      {NumberText::Float(0x1p+24f), "16777216"},
      {NumberText::WholeNumber(1e300),
       "1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371375"
       "0804478640437044438328838781769425232353604305756447921847867069828483872009265758037378302"
       "3379478809005936895323497079994508111903896764088007465274278014249457925878882005684283811"
       "5669472196386865459400540160"},
      {NumberText::Fixed(1234567890123455.0, 0), "1234567890123460"},
      {NumberText::Fixed(-0.0004, 3), "0.000"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// A locale whose numbers read "1.234,5" must not reach the framework's texts.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The string holds the byte value 3, not the character '3': numpunct reads it as a group size,
  // so digits are grouped by threes.
  std::string do_grouping() const override { return "\3"; }
};

TEST(NumberTexts, IgnoreTheProcessLocale) {
  // The new locale takes ownership of the facet and deletes it, so there is no delete here. The
  // previous global locale is kept to be put back.
  std::locale previous =
      std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  // The three texts are made under the foreign locale but compared only after it is gone, so
  // failure messages and later tests run in the usual one.
  std::string grouped = Utils::FormatClampIntegerIfTooClose(1234.567f, 0.1f);
  std::string abbreviated = Utils::FormatNumber(1234);
  std::string plain = NumberText::Float(0.5f);
  std::locale::global(previous);
  // Had the locale come through, this would read "1.234,57", with both separators swapped.
  EXPECT_EQ(grouped, "1,234.57");
  EXPECT_EQ(abbreviated, "1.2K");
  EXPECT_EQ(plain, "0.5");
}

}  // namespace
