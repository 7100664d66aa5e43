// VirtualCamera: a candidate pose for the main camera; the live one with the highest
// priority drives it, blending over the render world's camera blend time.
#pragma once

#include "platform/app/MathTypes.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace Platform {

class VirtualCamera : public Component {
  PLATFORM_TYPE_NAME(VirtualCamera)

 public:
  int priority = 10;
  float fieldOfView = 60.0f;
  // When set, the camera sits at the followed object's world position plus followOffset
  // (world axes); otherwise at this object's world position.
  Ref<SceneObject> follow;
  Vector3 followOffset{0, 0, 0};
  // Added along the camera's own axes (x right, y up, z forward) after following and
  // blending: what a camera shake tweens. Not data; it rests at zero.
  Vector3 shakeOffset{0, 0, 0};
  // When set, the camera looks at that object; otherwise it takes this object's rotation.
  Ref<SceneObject> lookAt;

  void Reflect(Visitor& v) override;

  // Where this camera would put the main camera now.
  Vector3 DesiredPosition() const;
  Quaternion DesiredRotation() const;

  // Among equal priorities the one enabled last wins.
  uint64_t activationOrder() const { return activation_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderWorld;
  uint64_t activation_ = 0;
};

}  // namespace Platform
