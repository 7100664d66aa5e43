// MaterialOffsetMover: scrolls the "_BaseMap" texture of its object's material along x at a
// steady rate (a moving belt, a flowing stripe).
#pragma once

#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/MeshRenderer.h"

class MaterialOffsetMover final : public Platform::Component {
  PLATFORM_TYPE_NAME(MaterialOffsetMover)

 public:
  void OnCreate() override;
  void Update() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  // Texture units per second; set per scene.
  float offsetMoveSpeed = 0;
  Platform::Ref<Platform::MeshRenderer> renderer_;
};
