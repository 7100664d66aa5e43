// Anchoring a panel to the screen's safe area.
#include "platform/ui/SafeArea.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace Platform {

// Turns the safe area's pixel bounds into anchor fractions of the screen, rewriting the element's
// layout only when anchors or size differ.
void SafeArea::Apply() {
  RectTransform* rect = sceneObject().GetComponent<RectTransform>();
  if (!rect) return;
  const Rect safe = Screen::safeArea();
  const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  const Vector2 lo = safe.min() / screen, hi = safe.max() / screen;
  if (rect->anchorMin() == lo && rect->anchorMax() == hi && rect->sizeDelta() == Vector2(0, 0))
    return;
  rect->SetAnchors(lo, hi);
  rect->SetSizeDelta({0, 0});
  // Set after the anchors, since the position is measured from the reference point they define.
  rect->SetAnchoredPosition({0, 0});
}

}  // namespace Platform
