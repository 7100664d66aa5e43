// The theme asset's fields and look-ups.
#include "platform/ui/UiTheme.h"

#include "platform/assets/Visitor.h"

namespace Platform {

// Looks up the palette and the styles by exact name and lists the fields that data can set. A
// missing name is an ordinary result: Colour answers with the fallback, FindStyle with null, which
// callers must check.
Color UiTheme::Colour(const std::string& name, Color fallback) const {
  auto it = colors.find(name);
  return it == colors.end() ? fallback : it->second;
}

const UiStyle* UiTheme::FindStyle(const std::string& name) const {
  auto it = styles.find(name);
  // Points into the map, so it stays valid while other styles are added but not once this entry is
  // erased.
  return it == styles.end() ? nullptr : &it->second;
}

void UiStyle::Reflect(Visitor& v) {
  v.Field("color", color);
  v.Field("textColor", textColor);
  v.Field("cornerRadius", cornerRadius);
  v.Field("outlineWidth", outlineWidth);
  v.Field("outlineColor", outlineColor);
  v.Field("shadow", shadow);
  v.Field("textShadow", textShadow);
  v.Field("font", font);
  v.Field("pressedScale", pressedScale);
}

void UiTheme::Reflect(Visitor& v) {
  DataAsset::Reflect(v);
  v.Field("colors", colors);
  v.Field("styles", styles);
  v.Field("shadowColor", shadowColor);
  v.Field("shadowOffset", shadowOffset);
  v.Field("shadowSoftness", shadowSoftness);
  v.Field("textShadowColor", textShadowColor);
  v.Field("textShadowOffset", textShadowOffset);
}

}  // namespace Platform
