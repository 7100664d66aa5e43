// The text labels' rich-text markup.
#include <gtest/gtest.h>

#include "platform/ui/RichText.h"

using namespace Platform;

TEST(RichText, SplitsMarkupIntoColouredRuns) {
  const Color base{1, 1, 1, 1};
  // The green part of #004DFF is hexadecimal 4D, which is 77 of 255.
  const Color blue{0, 77.0f / 255, 1, 1};
  const Color red{1, 0, 0, 1};
  struct Case {
    const char* markup;
    std::vector<TextRun> expected;
  };
  // Colours nest, so closing the inner one returns to red. Neighbouring text of one colour forms a
  // single run even where tags were removed between, as in "BIG bold". Unknown or malformed tags
  // stay as plain text, an unmatched closing tag vanishes, and case tags change the letters
  // themselves.
  const Case cases[] = {
      {"plain", {{"plain", base}}},
      {"<lowercase><#004DFF>+{0}</color> Speed INCREASE</lowercase>",
       {{"+{0}", blue}, {" speed increase", base}}},
      {"a<color=#FF0000>b<color=#004dff>c</color>d</color>e",
       {{"a", base}, {"b", red}, {"c", blue}, {"d", red}, {"e", base}}},
      {"<color=#FF000080>half</color>", {{"half", {1, 0, 0, 128.0f / 255}}}},
      {"<uppercase>big</uppercase> <b>bold</b>", {{"BIG bold", base}}},
      {"1 < 2 <nope> <color=#XYZ>x", {{"1 < 2 <nope> <color=#XYZ>x", base}}},
      {"</color>stray", {{"stray", base}}},
      {"unclosed <color=#FF0000", {{"unclosed <color=#FF0000", base}}},
  };
  for (const auto& c : cases) {
    auto runs = RichText::Parse(c.markup, base);
    // Fatal on failure, because the loop below indexes both lists with one counter.
    ASSERT_EQ(runs.size(), c.expected.size()) << c.markup;
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.expected[i].text) << c.markup;
      // Channels come from a division by 255, so they are compared with a small tolerance.
      EXPECT_NEAR(runs[i].color.r, c.expected[i].color.r, 1e-6) << c.markup;
      EXPECT_NEAR(runs[i].color.g, c.expected[i].color.g, 1e-6) << c.markup;
      EXPECT_NEAR(runs[i].color.b, c.expected[i].color.b, 1e-6) << c.markup;
      EXPECT_NEAR(runs[i].color.a, c.expected[i].color.a, 1e-6) << c.markup;
    }
  }
}
