// Canvas scaling from the reference resolution to the screen.
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Math.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Screen.h"

namespace Platform {

// Converts between canvas units and screen pixels, with the outermost enabled canvas deciding the
// scale for its whole tree. Nested canvases defer to that root, and sizeInCanvasUnits() and
// ApplyScreenLayout() both build on the resulting factor. The factor is computed from Screen at
// each call, so a resize shows up in the Transform only after ApplyScreenLayout() runs again.
float Canvas::scaleFactor() const {
  Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
  if (root != this && root) return root->scaleFactor();
  // Also reached when no enabled canvas exists (null root), using this canvas's own settings. A
  // non-positive reference would break the division and logarithm.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float logW = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
  float logH = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
  if (scaleMode == ScaleMode::Expand) return std::exp2(std::min(logW, logH));
  float match = Math::Clamp01(matchWidthOrHeight);
  // Half the reference width, double its height and match 0.5 give -1 + (1 - -1) * 0.5 = 0, so the
  // factor is 1.
  return std::exp2(logW + (logH - logW) * match);
}

Vector2 Canvas::sizeInCanvasUnits() const {
  float s = scaleFactor();
  return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / s;
}

bool Canvas::isRootCanvas() const {
  if (!enabled()) return false;
  for (const SceneObject* o = sceneObject().parent(); o; o = o->parent()) {
    if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) return false;
  }
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* found = enabled() ? this : nullptr;
  for (SceneObject* o = sceneObject().parent(); o; o = o->parent()) {
    // No early exit: later matches overwrite nearer ones, leaving the outermost enabled canvas.
    if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) found = c;
  }
  return found;
}

void Canvas::ApplyScreenLayout() const {
  float s = scaleFactor();
  Transform& t = transform();
  t.SetLocalPosition({0, 0, t.localPosition().z});
  t.SetLocalScale({s, s, 1});
}

void Canvas::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("sortingOrder", sortingOrder_);
  v.Field("referenceResolution", referenceResolution);
  v.Field("matchWidthOrHeight", matchWidthOrHeight);
  v.Field("scaleMode", scaleMode);
}

}  // namespace Platform
