// The free object operations of game code, on the current runtime: destroying, keeping
// an object across scene loads, copying, and finding components by type. This is all a
// gameplay file needs of the runtime for them; Runtime.h declares the runtime itself.
#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

#include "platform/app/MathTypes.h"
#include "platform/engine/SceneObject.h"

namespace Platform {

class Object;
class Transform;

// Whether there is a current runtime; every operation below needs one.
bool HasCurrentRuntime();

// Destroy is deferred: the object (a scene object with its components and children) goes
// at the end of the frame, after its OnDisable and OnDestroy, or once `delaySeconds` of game
// time have passed. Until then it exists and Refs to it resolve. The runtime frees it; never
// delete an engine object. DestroyImmediate destroys at once.
void Destroy(Object* object, float delaySeconds = 0);
inline void Destroy(Object& object, float delaySeconds = 0) { Destroy(&object, delaySeconds); }
void DestroyImmediate(Object* object);
inline void DestroyImmediate(Object& object) { DestroyImmediate(&object); }
void DontDestroyOnLoad(SceneObject& object);
SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr,
                         bool worldPositionStays = false);
SceneObject& Instantiate(const SceneObject& original, const Vector3& position,
                         const Quaternion& rotation, Transform* parent = nullptr);

// Copies the component's scene object and returns the matching component of the copy.
template <class T>
  requires std::is_base_of_v<Component, T>
T& Instantiate(const T& original, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr) {
  const SceneObject& source = original.sceneObject();
  size_t index = 0;
  for (; index < source.components().size(); ++index)
    if (source.components()[index].get() == &original) break;
  SceneObject& copy = Instantiate(source, position, rotation, parent);
  return static_cast<T&>(*copy.components()[index]);
}

// The root objects of every live scene of the current runtime, scene by scene in load
// order.
std::vector<SceneObject*> LiveRootObjects();

namespace detail {

// The components of a type under `roots`, root by root in hierarchy order.
template <class T>
std::vector<T*> ComponentsUnder(const std::vector<SceneObject*>& roots, bool includeInactive) {
  std::vector<T*> out;
  for (SceneObject* root : roots) {
    auto found = root->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), found.begin(), found.end());
  }
  return out;
}

}  // namespace detail

// Components of a type in every live scene, in hierarchy order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return detail::ComponentsUnder<T>(LiveRootObjects(), includeInactive);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  auto all = FindObjectsOfType<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

}  // namespace Platform
