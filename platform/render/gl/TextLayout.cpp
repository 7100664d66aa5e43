// Line breaking and alignment of text.
#include "platform/render/gl/TextLayout.h"

namespace Platform {
namespace {

// Turns coloured runs into positioned glyph quads in three passes. The runs are first flattened to
// one list of characters, each keeping its run's colour, so a word may span runs. That list is
// split into lines with a width kept for each, and the widths and line count then place every line
// in the box. Quads are appended to the caller's vector, which is not cleared.
struct Char {
  uint32_t cp;
  Color color;
};

}  // namespace

void TextLayout::Layout(const FontAtlas& font, const std::vector<TextRun>& runs, float size,
                        const Rect& box, TextAnchor alignment, bool wrap,
                        std::vector<GlyphQuad>& out, FontFace face) {
  if (font.pixelHeight() <= 0 || size <= 0) return;
  float k = size / font.pixelHeight();
  std::vector<Char> chars;
  for (const auto& run : runs) {
    for (size_t i = 0; i < run.text.size();)
      chars.push_back({NextCodePoint(run.text, i), run.color});
  }

  // Break into lines: at '\n', and with wrap before the word that would cross the box.
  std::vector<std::vector<Char>> lines(1);
  std::vector<float> widths(1, 0);
  size_t lastSpace = SIZE_MAX;
  for (const Char& c : chars) {
    if (c.cp == '\n') {
      lines.emplace_back();
      widths.push_back(0);
      lastSpace = SIZE_MAX;
      continue;
    }
    float advance = font.Get(c.cp, face).advance * k;
    auto& line = lines.back();
    // A space never starts a new line, so it may hang past the box edge. With unit advances and
    // width 4, "ab cd" overflows at 'd': "ab" stays, the space is dropped, and "c" moves down to
    // be joined by 'd'. Without a space to break at, nothing is carried and the word splits here.
    if (wrap && !line.empty() && widths.back() + advance > box.width && c.cp != ' ') {
      std::vector<Char> carry;
      if (lastSpace != SIZE_MAX) {
        carry.assign(line.begin() + static_cast<long>(lastSpace) + 1, line.end());
        line.resize(lastSpace);
      }
      auto measure = [&](const std::vector<Char>& l) {
        float w = 0;
        for (const Char& x : l) w += font.Get(x.cp, face).advance * k;
        return w;
      };
      widths.back() = measure(line);
      lines.push_back(std::move(carry));
      widths.push_back(measure(lines.back()));
      lastSpace = SIZE_MAX;
    }
    // Looked up afresh because adding a line above may have moved the vector's storage, leaving
    // `line` dangling.
    if (c.cp == ' ') lastSpace = lines.back().size();
    lines.back().push_back(c);
    widths.back() += advance;
  }

  int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
  int row = static_cast<int>(alignment) / 3;     // 0 upper, 1 middle, 2 lower
  float lineHeight = font.lineHeight(face) * k;
  float blockHeight = lineHeight * static_cast<float>(lines.size());
  // With y up, a 40-high block centred in a 100-high box at y 0 starts at 70 and ends at 30.
  float top = row == 0   ? box.y + box.height
              : row == 1 ? box.y + (box.height + blockHeight) * 0.5f
                         : box.y + blockHeight;
  for (size_t l = 0; l < lines.size(); ++l) {
    float x = column == 0   ? box.x
              : column == 1 ? box.x + (box.width - widths[l]) * 0.5f
                            : box.x + box.width - widths[l];
    float baseline = top - font.ascent(face) * k - lineHeight * static_cast<float>(l);
    for (const Char& c : lines[l]) {
      const Glyph& g = font.Get(c.cp, face);
      // Glyphs without area give no quad but still advance the pen.
      if (g.x1 > g.x0 && g.y1 > g.y0) {
        out.push_back({{x + g.x0 * k, baseline + g.y0 * k},
                       {x + g.x1 * k, baseline + g.y1 * k},
                       {g.s0, g.t0},
                       {g.s1, g.t1},
                       c.color});
      }
      x += g.advance * k;
    }
  }
}

}  // namespace Platform
