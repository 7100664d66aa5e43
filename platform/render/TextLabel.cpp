// World-space text labels and their registration with the render world.
#include "platform/render/TextLabel.h"

#include "platform/app/Math.h"
#include "platform/render/RenderWorld.h"

namespace Platform {

// SetText bumps the version only when the text really differs, so setting the same string again
// costs no new layout; Reflect writes the text directly and leaves the version alone.
void TextLabel::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  ++version_;
}

void TextLabel::OnEnable() {
  RenderWorld::Current().Add(*this);
}

void TextLabel::OnDisable() {
  // Find, unlike Current, does not make a world just to leave it.
  if (RenderWorld* world = RenderWorld::Find(Runtime::Current())) world->Remove(*this);
}

void TextLabel::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("text", text_);
  v.Field("fontSize", fontSize);
  v.Field("color", color);
  v.Field("alignment", alignment);
  v.Field("font", font);
  v.Field("outlineWidth", outlineWidth);
  v.Field("outlineColor", outlineColor);
}

}  // namespace Platform
