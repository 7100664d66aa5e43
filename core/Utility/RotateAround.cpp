// The per-frame spin of RotateAround.
#include "core/Utility/RotateAround.h"

#include "platform/engine/Transform.h"

namespace Talvo::Hestor::Common {

// Turns the transform about one of its own axes on each Update, by the angle and axis held in the
// two fields that Reflect lists.
void RotateAround::Update() {
  // Components not chosen below stay 0, so the turn is about one axis.
  Platform::Vector3 euler(0);
  switch (rotateAxis) {
    case Utility::RotateAxis::x:
      euler.x = rotateSpeed;
      break;
    case Utility::RotateAxis::y:
      euler.y = rotateSpeed;
      break;
    case Utility::RotateAxis::z:
      euler.z = rotateSpeed;
      break;
  }
  transform().Rotate(euler, Platform::Space::Self);
}

void RotateAround::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("rotateAxis", rotateAxis);
  v.Field("rotateSpeed", rotateSpeed);
}

}  // namespace Talvo::Hestor::Common
