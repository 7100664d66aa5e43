// The filled part of an image.
#include "platform/ui/Image.h"

#include "platform/assets/Visitor.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

// Computes the drawn part of an image from its screen rectangle, and keeps the fill amount within
// [0, 1] when fields are visited.
Rect Image::filledScreenRect() const {
  RectTransform* rt = rectTransform();
  if (!rt) return {};
  Rect r = rt->screenRect();
  if (type != Type::Filled) return r;
  if (fillMethod == FillMethod::Horizontal) {
    float w = r.width * fillAmount_;
    // The far origin shifts the start by the unfilled width: x 100, width 200 and amount 0.25 give
    // w 50, starting at 250.
    return {fillOrigin == 0 ? r.x : r.x + r.width - w, r.y, w, r.height};
  }
  float h = r.height * fillAmount_;
  return {r.x, fillOrigin == 0 ? r.y : r.y + r.height - h, r.width, h};
}

void Image::Reflect(Visitor& v) {
  Graphic::Reflect(v);
  v.Field("type", type);
  v.Field("fillMethod", fillMethod);
  v.Field("fillOrigin", fillOrigin);
  v.Field("sprite", sprite);
  v.Field("cornerRadius", cornerRadius);
  v.Field("outlineWidth", outlineWidth);
  v.Field("outlineColor", outlineColor);
  v.Field("shadowColor", shadowColor);
  v.Field("shadowOffset", shadowOffset);
  v.Field("shadowSoftness", shadowSoftness);
  // Visited through a local so that SetFillAmount clamps whatever value comes back.
  float amount = fillAmount_;
  v.Field("fillAmount", amount);
  SetFillAmount(amount);
}

}  // namespace Platform
