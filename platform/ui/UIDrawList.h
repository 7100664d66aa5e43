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
  // Text only.
  std::vector<TextRun> runs;
  float fontSizePixels = 0;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wordWrap = true;
};

class UIDrawList {
 public:
  static std::vector<UIDrawItem> Collect(Runtime& runtime);
};

}  // namespace Platform
