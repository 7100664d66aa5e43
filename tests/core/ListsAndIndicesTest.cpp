// Non-negative modulo, circular indices and the list helpers built on them, and the
// movement of values towards a target.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/Core/HestorCommonException.h"
#include "core/Utility/Extensions.h"
#include "core/Utility/ListUtility.h"
#include "core/Utility/ReferenceEqualityComparer.h"

using Talvo::Hestor::Common::Core::HestorCommonException;
using Talvo::Hestor::Common::Utility::Extensions;
using Talvo::Hestor::Common::Utility::ListUtility;
using Talvo::Hestor::Common::Utility::ReferenceEqualityComparer;

namespace {

// Compared as a whole with what(), so the line break and the "Details:" part are as binding as the
// first sentence. The int32_t and float forms and the two list helpers below share this one text.
const char* const kModuloByZero =
    "mod is out of range with a value of 0\nDetails: Right-hand side operand a modulo operation "
    "cannot be 0.";

// The result lies in the range from 0 up to, but not including, the absolute value of mod. The
// sign of mod makes no difference: 5 mod 3 and 5 mod -3 both give 2. For a negative num, the C++
// remainder is shifted up: -1 % 3 is -1, and -1 + 3 = 2.
TEST(ModuloNonNegative, LiesInZeroToAbsModForBothSigns) {
  struct Case {
    int32_t num, mod, expected;
  };
  // The last three rows probe the int32_t limits. INT_MIN % -1 overflows in plain C++, and the
  // absolute value of INT_MIN does not fit in an int32_t, so neither may be computed directly in
  // 32 bits. INT_MIN mod 3 leaves -2, which becomes 1.
  const Case cases[] = {
      {7, 3, 1},   {-1, 3, 2},       {-3, 3, 0},      {5, -3, 2},
      {-5, -3, 1}, {INT_MIN, -1, 0}, {INT_MIN, 3, 1}, {INT_MAX, INT_MIN, INT_MAX}};
  for (const auto& c : cases)
    EXPECT_EQ(Extensions::ModuloNonNegative(c.num, c.mod), c.expected) << c.num << " mod " << c.mod;

  // The float form keeps the fraction: -1.5 + 2 = 0.5, and below 5.5 - 2 * 2 = 1.5 although mod is
  // negative.
  EXPECT_FLOAT_EQ(Extensions::ModuloNonNegative(-1.5f, 2.0f), 0.5f);
  EXPECT_FLOAT_EQ(Extensions::ModuloNonNegative(5.5f, -2.0f), 1.5f);
}

TEST(ModuloNonNegative, ByZeroThrowsTheOutOfRangeMessage) {
  // The unary plus turns each lambda into a plain function pointer, which gives the braced list a
  // single element type. The last two calls pass an empty list: its size of 0 becomes the modulus,
  // so the same exception comes out of the list helpers.
  for (auto call : {+[] { Extensions::ModuloNonNegative(4, 0); },
                    +[] { Extensions::ModuloNonNegative(4.0f, 0.0f); },
                    +[] { Extensions::WrapIndex(std::vector<int>{}, 2); },
                    +[] { Extensions::GetNextIndexCircular(std::vector<std::string>{}, 0); }}) {
    try {
      call();
      // A non-fatal failure: the remaining calls are still tried.
      ADD_FAILURE() << "no exception";
    } catch (const HestorCommonException& e) {
      EXPECT_STREQ(e.what(), kModuloByZero);
    }
  }
}

// The next index is (index + 1) modulo the list size. An item that is not found therefore behaves
// like index -1: -1 + 1 = 0, the first item.
TEST(CircularIndices, WrapAfterTheLastAndStartOverForUnknownItems) {
  const std::vector<std::string> list = {"a", "b", "c"};
  EXPECT_EQ(Extensions::GetNextIndexCircular(list, 0), 1);
  EXPECT_EQ(Extensions::GetNextIndexCircular(list, 2), 0);
  EXPECT_EQ(Extensions::GetNextIndexCircular(list, -1), 0);
  EXPECT_EQ(Extensions::GetNextItemCircular(list, std::string("c")), "a");
  EXPECT_EQ(Extensions::GetNextItemCircular(list, std::string("d")), "a");
  EXPECT_EQ(Extensions::GetNextItemCircular(list, std::string("a")), "b");
  // -4 + 2 * 3 = 2, so indices more than one list length below zero wrap as well.
  EXPECT_EQ(Extensions::WrapIndex(list, -4), 2);

  // An identity comparer does not find an equal copy, only the element itself.
  const auto& identity = ReferenceEqualityComparer<std::string>::Default();
  // The temporary "b" equals list[1] but lives at another address, so the look-up fails and the
  // result is 0. Passing list[1] itself is found at index 1 and gives 2.
  EXPECT_EQ(Extensions::GetNextIndexCircular(list, std::string("b"), identity), 0);
  EXPECT_EQ(Extensions::GetNextIndexCircular(list, list[1], identity), 2);

  // For lists of int32_t the plain form takes an index; a comparer looks up an item.
  const std::vector<int32_t> numbers = {10, 20, 30};
  // Read as an index, 1 leads to 2. Read as an item, 1 is not in the list and would lead to 0, so
  // the result tells the two readings apart.
  EXPECT_EQ(Extensions::GetNextIndexCircular(numbers, 1), 2);
  EXPECT_EQ(Extensions::GetNextIndexCircular(numbers, 10, std::equal_to<>{}), 1);
}

TEST(ListHelpers, TrimRemoveAndResize) {
  std::vector<int> digits = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  // The second argument is the length to keep, not the number of items to drop: 10 leaves the ten
  // digits alone, 5 keeps the first five.
  Extensions::TrimEnd(digits, 10);
  EXPECT_EQ(digits.size(), 10u);
  Extensions::TrimEnd(digits, 5);
  EXPECT_EQ(digits, (std::vector<int>{0, 1, 2, 3, 4}));

  std::vector<char> letters = {'a', 'b', 'c', 'd'};
  // The last item fills the gap instead of the rest shifting down, so order is not kept: 'd' moves
  // to index 1 and the list ends at 'c'. Callers that rely on order cannot use it.
  ListUtility::RemoveAtFast(letters, 1);
  EXPECT_EQ(letters, (std::vector<char>{'a', 'd', 'c'}));
  // Index 2 is the last item here, so there is nothing to move and the list just gets shorter.
  ListUtility::RemoveAtFast(letters, 2);
  EXPECT_EQ(letters, (std::vector<char>{'a', 'd'}));
  // With two items left, index 2 is one past the end.
  EXPECT_THROW(ListUtility::RemoveAtFast(letters, 2), std::out_of_range);

  EXPECT_EQ(Extensions::PopLast(letters), 'd');
  EXPECT_EQ(ListUtility::GetLast(letters), 'a');
  letters.clear();
  // On an empty list GetLast answers with nullopt, while PopLast throws.
  EXPECT_EQ(ListUtility::GetLast(letters), std::nullopt);
  EXPECT_THROW(Extensions::PopLast(letters), std::out_of_range);

  // Growing from 5 to 7 appends the fill value twice. Shrinking to 2 drops items from the end and
  // makes no use of the fill value.
  ListUtility::Resize(digits, 7, -1);
  EXPECT_EQ(digits, (std::vector<int>{0, 1, 2, 3, 4, -1, -1}));
  ListUtility::Resize(digits, 2, -1);
  EXPECT_EQ(digits, (std::vector<int>{0, 1}));

  // Order is ignored but the number of occurrences counts.
  EXPECT_TRUE(
      Extensions::HasSameElementsWith(std::vector<int>{3, 1, 3}, std::vector<int>{3, 3, 1}));
  // Both lists have three items and the same distinct values, yet 1 occurs twice on one side and
  // once on the other. Comparing sizes and membership alone would wrongly accept them.
  EXPECT_FALSE(
      Extensions::HasSameElementsWith(std::vector<int>{3, 1, 1}, std::vector<int>{3, 3, 1}));
  EXPECT_TRUE(Extensions::ContainsIndex(digits, 1));
  EXPECT_FALSE(Extensions::ContainsIndex(digits, 2));
  EXPECT_FALSE(Extensions::ContainsIndex(std::vector<int>{}, 0));
}

TEST(MoveTowards, NeverOvershootsAndSnapsToZero) {
  struct Case {
    float value, target, delta, expected;
  };
  // A step that would pass the target stops on it: 9 + 3 is cut to 10. A negative delta does not
  // move the value away from the target but leaves it where it is, as in the rows with -1.
  const Case cases[] = {
      {5, 0, 2, 3},  {-5, 0, 2, -3}, {1, 0, 5, 0},   {-1, 0, 5, 0},
      {1, 0, -1, 1}, {0, 10, 3, 3},  {9, 10, 3, 10}, {10, 0, -1, 10},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Extensions::MoveTowards(c.value, c.target, c.delta), c.expected)
        << c.value << " -> " << c.target << " by " << c.delta;
  }
  // What is left after the move is below the tolerance: exactly 0, not a denormal.
  EXPECT_EQ(Extensions::MoveTowardsZero(1e-44f, 0), 0.0f);
  // Tiny but above the tolerance, so a step of 0 returns it unchanged.
  EXPECT_EQ(Extensions::MoveTowardsZero(1e-30f, 0), 1e-30f);
}

// The raw layer number is reduced to 0..31 before the bit is tested: 35 becomes 3 and -1 becomes
// 31, the sign bit, which is the one bit set in INT_MIN.
TEST(LayerMasks, RawLayerIsTakenModulo32) {
  EXPECT_TRUE(Extensions::ContainsLayerRaw(1 << 3, 3));
  EXPECT_TRUE(Extensions::ContainsLayerRaw(1 << 3, 35));
  EXPECT_TRUE(Extensions::ContainsLayerRaw(INT_MIN, -1));  // layer 31
  EXPECT_FALSE(Extensions::ContainsLayerRaw(1 << 3, 4));
  // The second argument is already a mask, and all of its bits have to be in the first. 0b0111
  // fails because bit 2 is missing from 0b1011, and an empty mask asks for nothing, so it passes.
  EXPECT_TRUE(Extensions::ContainsLayerShifted(0b1011, 0b0011));
  EXPECT_FALSE(Extensions::ContainsLayerShifted(0b1011, 0b0111));
  EXPECT_TRUE(Extensions::ContainsLayerShifted(0, 0));
}

}  // namespace
