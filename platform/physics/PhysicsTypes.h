// Registers the physics components by the names scene and template files use.
#pragma once

namespace Platform {

// "BoxCollider", "SphereCollider" and "Rigidbody", and the abstract "Collider" so that a
// reference may ask for any collider ({"ref": 3, "component": "Collider"}). Call it once
// at start, before loading data; calling it again is harmless.
void RegisterPhysicsTypes();

}  // namespace Platform
