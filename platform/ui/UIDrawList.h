// The UI flattened for a renderer: every visible image and label of every root
// canvas, in drawing order (lowest sorting order first, then hierarchy order), with
// rectangles in pixels and colours that include tints and canvas-group alpha.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace Platform {

class Runtime;

struct UIDrawItem {
  enum class Kind { Quad, Text };
  Kind kind = Kind::Quad;
  // Pixels, origin bottom-left: the filled part for images, the layout box for text.
  Rect rect;
  Color color;
  std::string sprite;  // images: a texture name, empty for a plain colour
  // Images: the shape in pixels (see Image), colours with the group alpha applied.
  float cornerRadius = 0;
  float outlineWidth = 0;
  Color outlineColor{0, 0, 0, 0};
  Color shadowColor{0, 0, 0, 0};
  Vector2 shadowOffset{0, 0};
  float shadowSoftness = 0;
  // Text only.
  std::vector<TextRun> runs;
  float fontSizePixels = 0;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wordWrap = true;
  FontFace font = FontFace::Body;
  // Text: the shadow copy's colour (alpha 0: none) and its offset in pixels.
  Color textShadowColor{0, 0, 0, 0};
  Vector2 textShadowOffset{0, 0};
};

// One piece of a rounded rectangle: where it goes (pixels) and which part of a disc that
// fills its square texture (0..1 both ways, the centre at 0.5) it shows, so that a renderer
// with one disc image draws any rounded rectangle as up to nine quads.
struct DiscQuad {
  Rect rect;
  Vector2 uv0, uv1;  // disc coordinates of the lower-left and upper-right corners
};

class UIDrawList {
 public:
  static std::vector<UIDrawItem> Collect(Runtime& runtime);
  // The rectangle with corners of `radius` pixels (cut to half its shorter side; 0 or less
  // gives one quad); empty pieces are left out.
  static void RoundedRect(const Rect& rect, float radius, std::vector<DiscQuad>& out);
};

}  // namespace Platform
