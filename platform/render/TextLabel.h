// TextLabel: a line (or lines) of text drawn in the world at its scene object's pose,
// the labels on gates, balls and statues.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/app/MathTypes.h"
#include "platform/assets/FontFace.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"

namespace Platform {

enum class TextAlignment { Left, Center, Right };
constexpr auto EnumNames(TextAlignment) {
  return std::array<EnumName<TextAlignment>, 3>{{{"Left", TextAlignment::Left},
                                                 {"Center", TextAlignment::Center},
                                                 {"Right", TextAlignment::Right}}};
}

class TextLabel : public Component {
  PLATFORM_TYPE_NAME(TextLabel)

 public:
  TextLabel() = default;
  explicit TextLabel(std::string text) : text_(std::move(text)) {}

  // UTF-8; '\n' starts a new line.
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  // Changes whenever the text does, so that a renderer re-lays out only then.
  uint64_t version() const { return version_; }

  // Height of one line in world units before the object's scale.
  float fontSize = 1.0f;
  Color color = Color::white();
  TextAlignment alignment = TextAlignment::Center;
  // Numbers over the track read best in the bold face.
  FontFace font = FontFace::Display;
  // A ring drawn behind the glyphs so that a number reads against any background:
  // its width as a fraction of the font size (0 draws none) and its colour.
  float outlineWidth = 0.06f;
  Color outlineColor{0.05f, 0.06f, 0.1f, 0.85f};
  // The label lies in its object's local x/y plane and is read looking along +z.

  // Data sets the text before the label is created, so no version change is owed to
  // anyone who has seen it.
  void Reflect(Visitor& v) override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string text_;
  uint64_t version_ = 1;
};

}  // namespace Platform
