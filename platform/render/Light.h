// Light: the scene's directional light, shining along its object's forward axis.
#pragma once

#include "platform/app/MathTypes.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"

namespace Platform {

class Light : public Component {
  PLATFORM_TYPE_NAME(Light)

 public:
  Color color = Color::white();
  float intensity = 1.0f;

  void Reflect(Visitor& v) override;

  // The direction the light travels in world space.
  Vector3 direction() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Platform
