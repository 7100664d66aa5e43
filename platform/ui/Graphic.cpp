// Graphic basics shared by images and text.
#include "platform/ui/Graphic.h"

#include "platform/assets/Visitor.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

// Finds the sibling RectTransform on each call and places and hit-tests the element through it;
// without one, canvas() is null and Raycast misses.
RectTransform* Graphic::rectTransform() const {
  return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
  RectTransform* rt = rectTransform();
  return rt ? rt->canvas() : nullptr;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
  RectTransform* rt = rectTransform();
  // screenRect is the upright box around the corners, so a rotated graphic is also hit just beside
  // its edges.
  return rt && rt->screenRect().Contains(screenPoint);
}

Color Graphic::drawColor() const {
  float groupAlpha = CanvasGroup::AlphaOf(sceneObject());
  // Alphas multiply: 0.8 with a tint of 0.5 under groups at 0.5 draws at 0.2.
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b,
          color_.a * tint_.a * groupAlpha};
}

void Graphic::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("color", color_);
  v.Field("raycastTarget", raycastTarget);
}

}  // namespace Platform
