// Graphic: the base of everything a canvas draws (images, text). It has a colour, a
// tint that controls (buttons, toggles) set for their states, and takes part in
// pointer hit-tests while raycastTarget is on.
#pragma once

#include "platform/app/MathTypes.h"
#include "platform/engine/Component.h"
#include "platform/ui/Rect.h"

namespace Platform {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  // A multiplier on top of the colour, set by a Selectable for its current state.
  const Color& tint() const { return tint_; }
  void SetTint(const Color& tint) { tint_ = tint; }

  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  // Whether a screen point (pixels, origin bottom-left) falls on this graphic.
  virtual bool Raycast(Vector2 screenPoint) const;
  // The colour as drawn: colour × tint, with the alpha of the canvas groups above.
  Color drawColor() const;

  // "color" and "raycastTarget"; the tint belongs to the controls' state.
  void Reflect(Visitor& v) override;

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
};

}  // namespace Platform
