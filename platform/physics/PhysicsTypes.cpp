// The physics components in the asset type registry.
#include "platform/physics/PhysicsTypes.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace Platform {

void RegisterPhysicsTypes() {
  RegisterType<Collider>();
  RegisterType<BoxCollider>();
  RegisterType<SphereCollider>();
  RegisterType<Rigidbody>();
}

}  // namespace Platform
