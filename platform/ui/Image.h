// Image: a filled rectangle, optionally cut to a fill amount (health bars, level bars).
#pragma once

#include <array>
#include <string>

#include "platform/app/Math.h"
#include "platform/assets/FieldTypeOf.h"
#include "platform/ui/Graphic.h"

namespace Platform {

class Image final : public Graphic {
  PLATFORM_TYPE_NAME(Image)

 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical };

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // 0 fills from the left (or bottom), 1 from the right (or top).
  int fillOrigin = 0;
  // The name of a texture the renderer knows; empty draws a plain colour.
  std::string sprite;
  // The look of the rectangle, in canvas units: rounded corners (cut to half the shorter
  // side; half of it on a square makes a disc), a ring of `outlineWidth` around it, and
  // a soft drop shadow (alpha 0 draws none) offset and blurred by the given amounts.
  float cornerRadius = 0;
  float outlineWidth = 0;
  Color outlineColor{0, 0, 0, 0};
  Color shadowColor{0, 0, 0, 0};
  Vector2 shadowOffset{0, -8};
  float shadowSoftness = 16;

  float fillAmount() const { return fillAmount_; }
  // Clamped to [0, 1].
  void SetFillAmount(float amount) { fillAmount_ = Math::Clamp01(amount); }

  // The part of the rectangle that is drawn, in screen pixels.
  Rect filledScreenRect() const;

  void Reflect(Visitor& v) override;

 private:
  float fillAmount_ = 1;
};

constexpr auto EnumNames(Image::Type) {
  return std::array<EnumName<Image::Type>, 2>{
      {{"Simple", Image::Type::Simple}, {"Filled", Image::Type::Filled}}};
}
constexpr auto EnumNames(Image::FillMethod) {
  return std::array<EnumName<Image::FillMethod>, 2>{
      {{"Horizontal", Image::FillMethod::Horizontal}, {"Vertical", Image::FillMethod::Vertical}}};
}

}  // namespace Platform
