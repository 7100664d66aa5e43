// TextLayout: places the glyphs of coloured text runs in a box — line breaks, word
// wrap at the box width, horizontal and vertical alignment — as textured quads.
#pragma once

#include <vector>

#include "platform/render/gl/FontAtlas.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace Platform {

struct GlyphQuad {
  Vector2 p0, p1;    // lower-left and upper-right corners, y up
  Vector2 uv0, uv1;  // atlas coordinates of the same corners
  Color color;
};

class TextLayout {
 public:
  // Lays the runs out in `box` (y up) at `size` (the height of a line's em).
  // Without wrap, lines may run past the box's sides.
  static void Layout(const FontAtlas& font, const std::vector<TextRun>& runs, float size,
                     const Rect& box, TextAnchor alignment, bool wrap, std::vector<GlyphQuad>& out,
                     FontFace face = FontFace::Body);
};

}  // namespace Platform
