// FontAtlas: one TrueType font baked into a single-channel bitmap with the metrics to
// lay out text, plus a white block (for plain quads) and a soft dot (for particles),
// so that UI, labels and particles all draw from one texture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/app/MathTypes.h"

namespace Platform {

struct Glyph {
  // Quad corners relative to the pen on the baseline, y up, at the baked size.
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Atlas coordinates (0..1, v down the bitmap).
  float s0 = 0, t0 = 0, s1 = 0, t1 = 0;
  float advance = 0;
};

class FontAtlas {
 public:
  // Bakes the font file at `pixelHeight`; false with the reason in `error`.
  bool Load(const std::string& ttfPath, float pixelHeight, std::string* error);
  // The font that ships with the game (assets/fonts) or the system's DejaVu Sans.
  static std::string FindDefaultFont();

  // The glyph of a code point; '?' for code points that were not baked.
  const Glyph& Get(uint32_t codePoint) const;
  float pixelHeight() const { return pixelHeight_; }
  // Baseline-to-baseline distance, and the ascent above the baseline, at the baked size.
  float lineHeight() const { return lineHeight_; }
  float ascent() const { return ascent_; }
  // The middle of the white block and the soft dot's corners, as atlas coordinates.
  Vector2 whiteUv() const { return whiteUv_; }
  Vector4 dotUv() const { return dotUv_; }

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

 private:
  std::vector<uint8_t> pixels_;
  std::vector<Glyph> glyphs_;  // code points firstCode_.. in order
  uint32_t firstCode_ = 32;
  int width_ = 0, height_ = 0;
  float pixelHeight_ = 0, lineHeight_ = 0, ascent_ = 0;
  Vector2 whiteUv_{0, 0};
  Vector4 dotUv_{0, 0, 0, 0};
};

// Decodes one UTF-8 code point at `i` and advances past it; U+FFFD for bad bytes.
uint32_t NextCodePoint(const std::string& text, size_t& i);

}  // namespace Platform
