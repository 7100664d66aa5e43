// Rect-transform layout: anchors against the parent's rectangle, the canvas scale at the top.
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/app/Math.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace Platform {

// Derives a rectangle from its parent's rectangle, anchors and pivot, and maps it to pixels by
// walking the Transforms up to the root canvas. The local position is the anchored offset plus a
// reference point that depends on the parent; appliedReference_ records the reference already
// included, so Sync can shift the position when it changes. Reads and writes of a live anchored
// position therefore sync first. A position loaded before creation waits in dataPosition_ until
// EngineOnCreate.
RectTransform* RectTransform::parentRect() const {
  SceneObject* parent = sceneObject().parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
  for (const SceneObject* o = &sceneObject(); o; o = o->parent()) {
    if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) return c;
  }
  return nullptr;
}

// A root canvas, or an object whose parent has no RectTransform, gets an empty parent rectangle,
// so anchors add nothing to its size or position.
Vector2 RectTransform::ParentSize(Rect* out) const {
  if (auto* root = sceneObject().GetComponent<Canvas>(); root && root->isRootCanvas()) {
    *out = {};
    return {};
  }
  if (RectTransform* parent = parentRect()) {
    *out = parent->rect();
  } else {
    *out = {};
  }
  return out->size();
}

Vector2 RectTransform::AnchorReference() const {
  Rect parent;
  ParentSize(&parent);
  // A parent 200 wide with a centred pivot starts at -100; anchors 0.25 and 0.75 give -50 and 50,
  // and a pivot of 0.5 puts the reference at 0.
  Vector2 lo = parent.min() + parent.size() * anchorMin_;
  Vector2 hi = parent.min() + parent.size() * anchorMax_;
  return lo + (hi - lo) * pivot_;
}

void RectTransform::Sync() const {
  if (auto* c = sceneObject().GetComponent<Canvas>(); c && c->isRootCanvas()) {
    c->ApplyScreenLayout();
    appliedReference_ = {};
    return;
  }
  Vector2 reference = AnchorReference();
  if (reference == appliedReference_) return;
  Vector3 p = transform().localPosition();
  // Moving by the difference keeps the anchored offset: when the reference goes from 100 to 150, a
  // local x of 120 becomes 170, still 20 away.
  p.x += reference.x - appliedReference_.x;
  p.y += reference.y - appliedReference_.y;
  transform().SetLocalPosition(p);
  appliedReference_ = reference;
}

Vector2 RectTransform::anchoredPosition() const {
  Sync();
  const Vector3& p = transform().localPosition();
  return Vector2(p.x, p.y) - appliedReference_;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  Sync();
  Vector3 p = transform().localPosition();
  p.x = appliedReference_.x + position.x;
  p.y = appliedReference_.y + position.y;
  transform().SetLocalPosition(p);
}

Rect RectTransform::rect() const {
  Vector2 size = sizeDelta_;
  if (auto* c = sceneObject().GetComponent<Canvas>(); c && c->isRootCanvas()) {
    size = c->sizeInCanvasUnits();
    return {0, 0, size.x, size.y};
  }
  Rect parent;
  Vector2 parentSize = ParentSize(&parent);
  // Stretched anchors add the parent's share: 400 wide with anchors 0 and 1 and a sizeDelta of -20
  // gives 380. Equal anchors leave sizeDelta as the size.
  size += parentSize * (anchorMax_ - anchorMin_);
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vector2, 4> RectTransform::GetScreenCorners() const {
  Rect r = rect();
  std::array<Vector3, 4> local = {Vector3(r.x, r.y, 0), Vector3(r.x, r.y + r.height, 0),
                                  Vector3(r.x + r.width, r.y + r.height, 0),
                                  Vector3(r.x + r.width, r.y, 0)};
  // Walk the Transform chain up to the root canvas, whose scale maps canvas units to
  // pixels; a screen canvas ignores whatever 3D parents it may have.
  for (const SceneObject* o = &sceneObject(); o; o = o->parent()) {
    // Each level is synced before its Transform is read, or a resized parent would leave it at its
    // old place.
    if (auto* rt = o->GetComponent<RectTransform>()) rt->Sync();
    const Transform& t = o->transform();
    auto* c = o->GetComponent<Canvas>();
    bool root = c && c->isRootCanvas();
    for (auto& p : local) {
      // Scale, then rotation, then translation; the root applies only its scale factor, not its
      // own Transform.
      p = root ? p * c->scaleFactor()
               : t.localPosition() + t.localRotation() * (t.localScale() * p);
    }
    if (root) break;
  }
  std::array<Vector2, 4> out;
  for (size_t i = 0; i < 4; ++i) out[i] = Vector2(local[i].x, local[i].y);
  return out;
}

Rect RectTransform::screenRect() const {
  auto corners = GetScreenCorners();
  Vector2 lo = corners[0], hi = corners[0];
  // Takes extremes over all four corners, since rotation or negative scale can change which one is
  // lowest.
  for (const auto& c : corners) lo = glm::min(lo, c), hi = glm::max(hi, c);
  return Rect::MinMax(lo, hi);
}

void RectTransform::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("anchorMin", anchorMin_);
  v.Field("anchorMax", anchorMax_);
  v.Field("pivot", pivot_);
  v.Field("sizeDelta", sizeDelta_);
  // Reading the live value would sync the Transform, which a prototype in a template (or a
  // copy not yet alive) must not do; there the unsynced offset is what data last saw.
  Vector2 current;
  if (dataPosition_) {
    current = *dataPosition_;
  } else if (wasCreated()) {
    current = anchoredPosition();
  } else {
    const Vector3& p = transform().localPosition();
    current = Vector2(p.x, p.y) - appliedReference_;
  }
  Vector2 position = current;
  v.Field("anchoredPosition", position);
  // A visitor that only reads leaves the value equal, so the Transform is not written.
  if (position == current) return;
  if (wasCreated()) {
    SetAnchoredPosition(position);
  } else {
    dataPosition_ = position;
  }
}

void RectTransform::EngineOnCreate() {
  if (!dataPosition_) return;
  const Vector2 position = *dataPosition_;
  // Cleared so that later visits read the live position instead of this one.
  dataPosition_.reset();
  SetAnchoredPosition(position);
}

}  // namespace Platform
