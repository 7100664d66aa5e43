// The spinner's turn.
#include "ops/Ads/LoadingIcon.h"

#include "platform/app/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Talvo::Hestor::Common::Ops {

// Shows, hides and turns a spinner; showing and hiding switch the whole scene object.
void LoadingIcon::Display() {
  sceneObject().SetActive(true);
}

void LoadingIcon::Hide() {
  sceneObject().SetActive(false);
}

void LoadingIcon::Update() {
  // Scaling by the frame time keeps the speed independent of the frame rate: at -60, a frame of
  // 0.5 seconds turns it by -30 degrees.
  transform().Rotate(Platform::Vector3(0, 0, rotationSpeed * Platform::Time::deltaTime()));
}

void LoadingIcon::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("rotationSpeed", rotationSpeed);
  v.Method("Display", &LoadingIcon::Display);
  v.Method("Hide", &LoadingIcon::Hide);
}

}  // namespace Talvo::Hestor::Common::Ops
