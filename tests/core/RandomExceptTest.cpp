// Random numbers and letters with exclusions, on a fixed seed: excluded values never
// come, every allowed one does, and a range with nothing left fails instead of hanging.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/Core/HestorCommonException.h"
#include "core/Utility/Utils.h"
#include "platform/app/Random.h"

using Talvo::Hestor::Common::Core::HestorCommonException;
using Talvo::Hestor::Common::Utility::Utils;

namespace {

// Draws many numbers and letters through Utils and compares what came up with what the exclusions
// allow. The static generator is reseeded before each test, so the same draws come on every run.
// Drawn gathers results into a set, which drops order and repeats, so one equality check covers
// both the values that must not come and those that must.
class RandomExceptTest : public ::testing::Test {
 protected:
  void SetUp() override { Platform::Random::ResetForTests(20240611); }
  template <class Draw>
  std::set<int32_t> Drawn(Draw draw) {
    std::set<int32_t> seen;
    // No case allows more than four values, so 400 even draws leave practically no chance of
    // missing one.
    for (int i = 0; i < 400; ++i) seen.insert(draw());
    return seen;
  }
};

TEST_F(RandomExceptTest, NumbersSkipTheExcludedAndCoverTheRest) {
  struct Case {
    // In a rising range min can be drawn and max cannot, so 0 to 5 without 2 leaves 0, 1, 3 and 4.
    int32_t min, max;
    std::vector<int32_t> except;
    std::set<int32_t> expected;
  };
  const Case cases[] = {
      {0, 5, {2}, {0, 1, 3, 4}},
      {0, 5, {1, 3}, {0, 2, 4}},
      {5, 0, {5}, {1, 2, 3, 4}},  // reversed ranges draw from (max, min]
      {3, 3, {4}, {3}},           // an empty range draws its minimum
      {-2, 2, {}, {-2, -1, 0, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Drawn([&] { return Utils::GetRandomIntExcept(c.min, c.max, c.except); }), c.expected)
        << c.min << ".." << c.max;
  }
  EXPECT_EQ(Drawn([] { return Utils::GetRandomIntExcept(0, 3, 1); }), (std::set<int32_t>{0, 2}));
}

TEST_F(RandomExceptTest, NothingLeftToDrawThrowsInsteadOfLoopingForever) {
  // The empty range could give just its minimum 3, which is excluded. In the same way 0 to 2 holds
  // 0 and 1, and the reversed 2 to 0 holds 1 and 2.
  EXPECT_THROW(Utils::GetRandomIntExcept(3, 3, 3), HestorCommonException);
  EXPECT_THROW(Utils::GetRandomIntExcept(0, 2, {1, 0}), HestorCommonException);
  EXPECT_THROW(Utils::GetRandomIntExcept(2, 0, {1, 2}), HestorCommonException);
  EXPECT_THROW(Utils::GetRandomUppercaseEnglishLetter("ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
               HestorCommonException);
  // There are three exclusions for a range of two values, but 5 and 7 lie outside it, so 1 is
  // still free. Comparing counts alone would fail here.
  EXPECT_EQ(Utils::GetRandomIntExcept(0, 2, {0, 5, 7}), 1);
}

TEST_F(RandomExceptTest, LettersComeFromAToZWithoutTheExcluded) {
  EXPECT_EQ(Utils::GetRandomUppercaseEnglishLetter("ABCDEFGHIJKLMNOPQRSTUVWXY"), 'Z');
  // Without the five vowels 21 letters remain, and all of them must turn up in 300 draws.
  std::string text = Utils::GetRandomUppercaseString(300, "AEIOU");
  EXPECT_EQ(text.size(), 300u);
  EXPECT_EQ(text.find_first_of("AEIOU"), std::string::npos);
  EXPECT_EQ(text.find_first_not_of("BCDFGHJKLMNPQRSTVWXYZ"), std::string::npos);
  EXPECT_EQ(std::set<char>(text.begin(), text.end()).size(), 21u);
  EXPECT_EQ(Utils::GetRandomUppercaseString(0), "");
  EXPECT_EQ(Utils::GetRandomUppercaseString(-3), "");
}

}  // namespace
