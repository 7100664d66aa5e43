// Light: the scene's directional light, shining along its object's forward axis.
#pragma once

#include "platform/app/Math.h"
#include "platform/engine/Component.h"

namespace Platform {

class Light : public Component {
  PLATFORM_TYPE_NAME(Light)

 public:
  Color color = Color::white();
  float intensity = 1.0f;

  // The direction the light travels in world space.
  Vector3 direction() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Platform
