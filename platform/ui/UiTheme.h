// UiTheme: the look of the game's screens as one data asset — a palette of named colours
// and named styles (a button, a card, a title...) that ThemeStyle components apply to the
// images and labels of a UI tree, with one drop shadow shared by every style that casts one.
#pragma once

#include <map>
#include <string>

#include "platform/app/MathTypes.h"
#include "platform/assets/DataAsset.h"
#include "platform/assets/FontFace.h"

namespace Platform {

struct UiStyle {
  // The fill of the element's image and the colour of its label(s).
  Color color = Color::white();
  Color textColor = Color::white();
  // Canvas units; see Image.
  float cornerRadius = 0;
  float outlineWidth = 0;
  Color outlineColor{0, 0, 0, 0};
  // Casts the theme's drop shadow (images) / a hard text shadow (labels).
  bool shadow = false;
  bool textShadow = false;
  FontFace font = FontFace::Body;
  // Scale while pressed for the element's button or toggle (1: none).
  float pressedScale = 1;

  void Reflect(Visitor& v);
};

class UiTheme final : public DataAsset {
  PLATFORM_TYPE_NAME(UiTheme)

 public:
  // Named colours for code that draws or tints at run time ("money", "danger", ...).
  std::map<std::string, Color> colors;
  std::map<std::string, UiStyle> styles;
  Color shadowColor{0, 0, 0, 0.35f};
  Vector2 shadowOffset{0, -10};  // canvas units
  float shadowSoftness = 22;
  Color textShadowColor{0, 0, 0, 0.45f};
  Vector2 textShadowOffset{0, -4};

  // The named colour, or `fallback` when the palette has none of that name.
  Color Colour(const std::string& name, Color fallback = Color::white()) const;
  const UiStyle* FindStyle(const std::string& name) const;

  void Reflect(Visitor& v) override;
};

}  // namespace Platform
