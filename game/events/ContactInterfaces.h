// The one way to find a contact interface (IInteractable, ICollideable, ICollectible,
// IHittable) on something that was touched: only the touching collider's own scene object
// counts, never its parents or children, so that a gate's child trigger or a prop under a
// hittable parent does not receive another object's contacts.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace Talvo::Game::ContactInterfaces {

// The first component of `object` that implements TInterface, or null.
template <class TInterface>
TInterface* Find(const Platform::SceneObject& object) {
  return object.GetComponent<TInterface>();
}

// Same, on the scene object of the touching collider (or any other component).
template <class TInterface>
TInterface* Find(const Platform::Component& touching) {
  return Find<TInterface>(touching.sceneObject());
}

}  // namespace Talvo::Game::ContactInterfaces
