// The reflected fields of BoxCollider.
#include "platform/physics/BoxCollider.h"

#include "platform/assets/Visitor.h"

namespace Platform {

void BoxCollider::Reflect(Visitor& v) {
  Collider::Reflect(v);
  v.Field("size", size_);
}

}  // namespace Platform
