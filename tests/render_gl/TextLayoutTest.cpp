// Text layout: wrapping, alignment and colour runs, on the real font atlas.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/gl/TextLayout.h"

using namespace Platform;

// Lays out short strings with a real font and measures the glyph quads against the box, the line
// positions and the run colours. SetUp loads the font before each fixture test, and Lay turns one
// white run into quads. The face test stands outside the fixture and loads two atlases of its own.
// Without a font to load, the tests are skipped.
class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string path = FontAtlas::FindDefaultFont(), error;
    // An empty path short-circuits Load, so error is then still empty in the message. A skip
    // raised in SetUp also keeps the test body from running.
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
    float minX = q[0].p0.x, maxX = q[1].p1.x;
    // The two glyphs may differ in height, so the extremes are taken over both. Y grows upwards:
    // p1 holds the top edge.
    float minY = std::min(q[0].p0.y, q[1].p0.y), maxY = std::max(q[0].p1.y, q[1].p1.y);
    // Each comparison checks both outcomes: for UpperLeft the left gap must be under 10 and the
    // right gap must not be.
    EXPECT_EQ(std::abs(minX - box.x) < 10, c.left);
    EXPECT_EQ(std::abs(box.x + box.width - maxX) < 10, c.right);
    EXPECT_EQ(box.y + box.height - maxY < 20, c.top);
    EXPECT_EQ(minY - box.y < 20, c.bottom);
  }
  auto centred = Lay("Hi", box, TextAnchor::MiddleCenter);
  float mid = (centred.front().p0.x + centred.back().p1.x) / 2;
  // The box spans x from 100 to 500, so its centre is 300.
  EXPECT_NEAR(mid, 300, 6);
}

TEST_F(TextLayoutTest, WrapsAtWordsAndKeepsRunColours) {
  auto one = Lay("aaaa bbbb cccc", {0, 0, 2000, 100}, TextAnchor::UpperLeft);
  auto wrapped = Lay("aaaa bbbb cccc", {0, 0, 150, 100}, TextAnchor::UpperLeft);
  // Of the 14 characters the two spaces give no quads, which leaves 12 and makes index 4 the first
  // "b".
  ASSERT_EQ(one.size(), 12u);
  ASSERT_EQ(wrapped.size(), 12u);
  EXPECT_FLOAT_EQ(one[4].p0.y, one[0].p0.y);
  EXPECT_LT(wrapped[4].p0.y, wrapped[0].p0.y - 30) << "bbbb starts a new line";
  EXPECT_NEAR(wrapped[4].p0.x, wrapped[0].p0.x, 1) << "the new line starts at the left edge";

  std::vector<GlyphQuad> out;
  TextLayout::Layout(font, {{"a", {1, 0, 0, 1}}, {"b", {0, 0, 1, 1}}}, 48, {0, 0, 500, 100},
                     TextAnchor::MiddleLeft, true, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].color, Color(1, 0, 0, 1));
  EXPECT_EQ(out[1].color, Color(0, 0, 1, 1));
}

// The display face is baked beside the plain one: the same text lays out differently in it
// (a bold face runs wider here), and without a display file the display face is the plain one.
TEST(FontFaces, TheDisplayFaceIsItsOwnAndFallsBackToThePlainOne) {
  const std::string body = FontAtlas::FindDefaultFont(), display = FontAtlas::FindDisplayFont();
  if (body.empty() || display.empty()) GTEST_SKIP() << "no fonts in assets/fonts or the system";
  auto width = [](const FontAtlas& font, FontFace face) {
    std::vector<GlyphQuad> out;
    TextLayout::Layout(font, {{"LEVEL 12", Color::white()}}, 48, {0, 0, 1000, 100},
                       TextAnchor::MiddleLeft, false, out, face);
    // Zero stands for no quads, so two empty layouts would differ by 0 and fail the comparison of
    // the faces below.
    return out.empty() ? 0.0f : out.back().p1.x - out.front().p0.x;
  };
  FontAtlas both, plainOnly;
  std::string error;
  ASSERT_TRUE(both.Load(body, 48, &error, display)) << error;
  ASSERT_TRUE(plainOnly.Load(body, 48, &error)) << error;
  EXPECT_GT(std::abs(width(both, FontFace::Display) - width(both, FontFace::Body)), 5.0f);
  EXPECT_FLOAT_EQ(width(plainOnly, FontFace::Display), width(plainOnly, FontFace::Body));
  EXPECT_FLOAT_EQ(width(both, FontFace::Body), width(plainOnly, FontFace::Body));
  // Leaving the display path out falls back to the plain face, but naming a missing file fails the
  // whole load.
  EXPECT_FALSE(both.Load(body, 48, &error, "assets/fonts/none.otf"));
  EXPECT_NE(error.find("none.otf"), std::string::npos) << error;
}
