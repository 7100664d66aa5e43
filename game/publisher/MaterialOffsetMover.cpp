// Scrolling a material's texture.
#include "game/publisher/MaterialOffsetMover.h"

#include "platform/engine/Time.h"
#include "platform/render/Material.h"

// Looks up the object's renderer once at creation, then shifts its base map offset a little every
// frame; without a renderer, Update does nothing.
void MaterialOffsetMover::OnCreate() { renderer_ = GetComponent<Platform::MeshRenderer>(); }

void MaterialOffsetMover::Update() {
  Platform::MeshRenderer* renderer = renderer_.get();
  if (!renderer) return;
  Platform::Material& material = renderer->material();
  Platform::Vector2 offset = material.GetTextureOffset(Platform::MaterialProperty::kBaseMap);
  // Scaling by frame time keeps the speed independent of frame rate: speed 0.5 over 0.02 s lowers
  // x by 0.01.
  offset.x -= offsetMoveSpeed * Platform::Time::deltaTime();
  material.SetTextureOffset(Platform::MaterialProperty::kBaseMap, offset);
}

void MaterialOffsetMover::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("offsetMoveSpeed", offsetMoveSpeed);
}
