// Text layout: wrapping, alignment and colour runs, on the real font atlas.
#include <gtest/gtest.h>

#include "platform/render/gl/TextLayout.h"

using namespace Platform;

// Lays out short strings with the default font at size 48 and checks the glyph quads that come
// back, in text order. Lay covers the single white run; the colour test calls the layout directly
// because it needs two runs. Without a loadable font, SetUp skips the test before its body runs.
class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string path = FontAtlas::FindDefaultFont(), error;
    if (path.empty() || !font.Load(path, 48, &error)) GTEST_SKIP() << "no font: " << error;
  }
  std::vector<GlyphQuad> Lay(const std::string& text, Rect box, TextAnchor a, bool wrap = true) {
    std::vector<GlyphQuad> out;
    TextLayout::Layout(font, {{text, Color::white()}}, 48, box, a, wrap, out);
    return out;
  }
  FontAtlas font;
};

TEST_F(TextLayoutTest, AlignsInsideTheBox) {
  const Rect box{100, 100, 400, 200};
  struct Case {
    TextAnchor anchor;
    bool left, right, top, bottom;  // which box edge the text hugs
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, true, false, true, false},
      {TextAnchor::LowerRight, false, true, false, true},
  };
  for (const auto& c : cases) {
    auto q = Lay("Hi", box, c.anchor);
    ASSERT_EQ(q.size(), 2u);
    // p0 is a quad's lower-left corner and p1 its upper-right, with y growing upwards, so the
    // box's top edge is y + height = 300.
    float minX = q[0].p0.x, maxX = q[1].p1.x;
    float minY = std::min(q[0].p0.y, q[1].p0.y), maxY = std::max(q[0].p1.y, q[1].p1.y);
    EXPECT_EQ(std::abs(minX - box.x) < 10, c.left);
    EXPECT_EQ(std::abs(box.x + box.width - maxX) < 10, c.right);
    EXPECT_EQ(box.y + box.height - maxY < 20, c.top);
    EXPECT_EQ(minY - box.y < 20, c.bottom);
  }
  auto centred = Lay("Hi", box, TextAnchor::MiddleCenter);
  // The box spans x from 100 to 500, so its middle is 300.
  float mid = (centred.front().p0.x + centred.back().p1.x) / 2;
  EXPECT_NEAR(mid, 300, 6);
}

TEST_F(TextLayoutTest, WrapsAtWordsAndKeepsRunColours) {
  auto one = Lay("aaaa bbbb cccc", {0, 0, 2000, 100}, TextAnchor::UpperLeft);
  auto wrapped = Lay("aaaa bbbb cccc", {0, 0, 150, 100}, TextAnchor::UpperLeft);
  // Spaces produce no quads: 14 characters give 12, and index 4 is the first b.
  ASSERT_EQ(one.size(), 12u);
  ASSERT_EQ(wrapped.size(), 12u);
  EXPECT_FLOAT_EQ(one[4].p0.y, one[0].p0.y);
  EXPECT_LT(wrapped[4].p0.y, wrapped[0].p0.y - 30) << "bbbb starts a new line";
  EXPECT_NEAR(wrapped[4].p0.x, wrapped[0].p0.x, 1) << "the new line starts at the left edge";

  std::vector<GlyphQuad> out;
  TextLayout::Layout(font, {{"a", {1, 0, 0, 1}}, {"b", {0, 0, 1, 1}}}, 48, {0, 0, 500, 100},
                     TextAnchor::MiddleLeft, true, out);
  // One quad per run, in run order, so each index picks out its own run's colour.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].color, Color(1, 0, 0, 1));
  EXPECT_EQ(out[1].color, Color(0, 0, 1, 1));
}
