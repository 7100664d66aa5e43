// FontAtlas: the game's two faces (plain and display) baked into one single-channel bitmap
// with the metrics to lay out text, plus a white block (plain quads), a soft dot
// (particles), a crisp disc (rounded corners) and a blurred one (soft shadows), so that UI,
// labels and particles all draw from one texture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/app/MathTypes.h"
#include "platform/assets/FontFace.h"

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
  // Bakes the font files (TrueType or OpenType) at `pixelHeight`; an empty display path
  // draws the display face with the plain one. False with the reason in `error`.
  bool Load(const std::string& bodyPath, float pixelHeight, std::string* error,
            const std::string& displayPath = {});
  // The font that ships with the game (assets/fonts) or the system's DejaVu Sans.
  static std::string FindDefaultFont();
  // The bold face that ships with the game (assets/fonts); empty when it is missing.
  static std::string FindDisplayFont();

  // The glyph of a code point; '?' for code points that were not baked.
  const Glyph& Get(uint32_t codePoint, FontFace face = FontFace::Body) const;
  float pixelHeight() const { return pixelHeight_; }
  // Baseline-to-baseline distance, and the ascent above the baseline, at the baked size.
  float lineHeight(FontFace face = FontFace::Body) const { return Of(face).lineHeight; }
  float ascent(FontFace face = FontFace::Body) const { return Of(face).ascent; }
  // The middle of the white block, and the corners of the soft dot and the two discs,
  // as atlas coordinates.
  Vector2 whiteUv() const { return whiteUv_; }
  Vector4 dotUv() const { return dotUv_; }
  Vector4 discUv() const { return discUv_; }
  Vector4 softDiscUv() const { return softDiscUv_; }

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

 private:
  struct Face {
    std::vector<Glyph> glyphs;  // code points firstCode_.. in order
    float lineHeight = 0, ascent = 0;
  };
  const Face& Of(FontFace face) const { return faces_[face == FontFace::Display ? 1 : 0]; }

  std::vector<uint8_t> pixels_;
  Face faces_[2];
  uint32_t firstCode_ = 32;
  int width_ = 0, height_ = 0;
  float pixelHeight_ = 0;
  Vector2 whiteUv_{0, 0};
  Vector4 dotUv_{0, 0, 0, 0}, discUv_{0, 0, 0, 0}, softDiscUv_{0, 0, 0, 0};
};

// Decodes one UTF-8 code point at `i` and advances past it; U+FFFD for bad bytes.
uint32_t NextCodePoint(const std::string& text, size_t& i);

}  // namespace Platform
