// The reflected fields of SphereCollider.
#include "platform/physics/SphereCollider.h"

#include "platform/assets/Visitor.h"

namespace Platform {

void SphereCollider::Reflect(Visitor& v) {
  Collider::Reflect(v);
  v.Field("radius", radius_);
}

}  // namespace Platform
