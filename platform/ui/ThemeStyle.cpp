// Applying a theme style to an element and its caption.
#include "platform/ui/ThemeStyle.h"

#include "platform/app/Log.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace Platform {
namespace {

// Copies one named style of a theme onto the components of an element, with Style doing the part
// shared by the element's own label and its children's captions. Apply looks the style up first
// and changes nothing when the theme or the style is missing. Values are copied, so a later change
// to the theme shows only after another Apply.
void Style(Text& text, const UiStyle& s, const UiTheme& theme, bool keepColor) {
  if (!keepColor) text.SetColor(s.textColor);
  text.font = s.font;
  text.shadowColor = s.textShadow ? theme.textShadowColor : Color(0, 0, 0, 0);
  text.shadowOffset = theme.textShadowOffset;
}

}  // namespace

void ThemeStyle::Apply() {
  const UiTheme* t = theme.get();
  const UiStyle* s = t ? t->FindStyle(style) : nullptr;
  if (!s) {
    if (!reported_)
      Log::Error("Failed to apply the UI style '" + style + "' to '" + sceneObject().name() +
                 "': " +
                 (t ? "the theme '" + t->name() + "' has no such style" : "no theme is set") + ".");
    // Never reset, so a component logs this failure once, however often it is enabled.
    reported_ = true;
    return;
  }
  SceneObject& o = sceneObject();
  if (Image* image = o.GetComponent<Image>()) {
    if (!keepColor) image->SetColor(s->color);
    image->cornerRadius = s->cornerRadius;
    image->outlineWidth = s->outlineWidth;
    image->outlineColor = s->outlineColor;
    image->shadowColor = s->shadow ? t->shadowColor : Color(0, 0, 0, 0);
    image->shadowOffset = t->shadowOffset;
    image->shadowSoftness = t->shadowSoftness;
  }
  if (Text* text = o.GetComponent<Text>()) Style(*text, *s, *t, keepColor);
  // Only direct children are visited, and one with its own ThemeStyle is left out so that the two
  // styles don't overwrite each other.
  for (const auto& child : o.children())
    if (Text* text = child->GetComponent<Text>(); text && !child->GetComponent<ThemeStyle>())
      Style(*text, *s, *t, keepColor);
  for (Selectable* control : o.GetComponents<Selectable>()) control->pressedScale = s->pressedScale;
}

void ThemeStyle::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("theme", theme);
  v.Field("style", style);
  v.Field("keepColor", keepColor);
}

}  // namespace Platform
