// Text: a UI label. Its text may carry rich-text markup (see RichText.h); the renderer
// lays it out in the label's rectangle at the given size and alignment.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/assets/FieldTypeOf.h"
#include "platform/assets/FontFace.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

namespace Platform {

// Where text sits inside its rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
constexpr auto EnumNames(TextAnchor) {
  return std::array<EnumName<TextAnchor>, 9>{{{"UpperLeft", TextAnchor::UpperLeft},
                                              {"UpperCenter", TextAnchor::UpperCenter},
                                              {"UpperRight", TextAnchor::UpperRight},
                                              {"MiddleLeft", TextAnchor::MiddleLeft},
                                              {"MiddleCenter", TextAnchor::MiddleCenter},
                                              {"MiddleRight", TextAnchor::MiddleRight},
                                              {"LowerLeft", TextAnchor::LowerLeft},
                                              {"LowerCenter", TextAnchor::LowerCenter},
                                              {"LowerRight", TextAnchor::LowerRight}}};
}

class Text final : public Graphic {
  PLATFORM_TYPE_NAME(Text)

 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  // Height of a line in canvas units (scaled to pixels with the canvas).
  float fontSize = 36;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool richText = true;
  // Long lines wrap at the rectangle's width; off, they run past it.
  bool wordWrap = true;
  FontFace font = FontFace::Body;
  // A copy of the glyphs behind them, offset in canvas units (alpha 0 draws none), so
  // that light text reads over the busy track.
  Color shadowColor{0, 0, 0, 0};
  Vector2 shadowOffset{0, -4};

  // The text split into coloured runs (a single run when rich text is off).
  std::vector<TextRun> runs() const;
  // What the label reads without markup.
  std::string plainText() const;

  void Reflect(Visitor& v) override;

 private:
  std::string text_;
};

}  // namespace Platform
