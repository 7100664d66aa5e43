// RectTransform: the layout of a UI element relative to its parent's rectangle —
// anchors, pivot, size and the pivot's offset from the anchors. The element's
// Transform holds the resulting local position, so tweens that move or scale the
// Transform move the element.
#pragma once

#include <array>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/ui/Rect.h"

namespace Platform {

class Canvas;

class RectTransform final : public Component {
  PLATFORM_TYPE_NAME(RectTransform)

 public:
  const Vector2& anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
  const Vector2& anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
  // Sets both anchors to one point.
  void SetAnchors(Vector2 min, Vector2 max) { anchorMin_ = min, anchorMax_ = max; }
  const Vector2& pivot() const { return pivot_; }
  void SetPivot(Vector2 v) { pivot_ = v; }
  // The size minus the size of the anchor box (equal to the size for point anchors).
  const Vector2& sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }

  // Where the pivot sits relative to the anchor reference point, in the parent's units.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);

  // The element's rectangle in its own space, relative to the pivot.
  Rect rect() const;
  // The four corners (lower-left, upper-left, upper-right, lower-right) in screen pixels,
  // origin bottom-left, with the scale of every Transform up to the canvas applied.
  std::array<Vector2, 4> GetScreenCorners() const;
  // The bounds of the corners: what the event system hit-tests and the renderer fills.
  Rect screenRect() const;

  // The RectTransform of the parent object, or null at the top of a UI tree.
  RectTransform* parentRect() const;
  // The nearest enabled Canvas on this object or above it.
  Canvas* canvas() const;

  // "anchoredPosition" from data depends on the parent's rectangle, so it is applied
  // once the element comes alive, inside its final hierarchy.
  void Reflect(Visitor& v) override;
  void EngineOnCreate() override;

 private:
  // Brings the Transform's local position along when the anchor reference point moved
  // (the parent was resized), so that anchoredPosition stays what it was.
  void Sync() const;
  Vector2 AnchorReference() const;
  Vector2 ParentSize(Rect* parentRect) const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  mutable Vector2 appliedReference_{0, 0};
  std::optional<Vector2> dataPosition_;
};

}  // namespace Platform
