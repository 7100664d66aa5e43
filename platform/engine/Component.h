// Component: behaviour attached to a scene object, called by the engine through the
// lifecycle hooks below (see docs/design.md for the exact order and rules).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"

namespace Platform {

class SceneObject;
class Transform;
class Collider;
class Routine;
class Runtime;
class EnableScoped;
struct RoutineHandle;
// The field visitor of the data layer (platform/assets/Visitor.h); the engine never calls it.
class Visitor;

// Ownership and lifetime: a component belongs to its scene object, which makes it
// (SceneObject::AddComponent) and frees it; a scene owns its root objects. Across frames a
// component keeps other objects only as Ref<T>; a plain pointer or reference is good for the
// current call. What it subscribes to it unsubscribes in the matching hook (OnEnable /
// OnDisable, OnCreate / OnDestroy); routines it starts stop with it.
class Component : public Object {
 public:
  Component() = default;
  // A copy carries the field values and the enabled flag, never the lifecycle state.
  Component(const Component& other);
  Component& operator=(const Component& other);
  ~Component() override;

  std::string_view GetTypeName() const override;

  SceneObject& sceneObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy, and its OnEnable delivered.
  bool isActiveAndEnabled() const { return enabledState_; }

  // The first component of type T (or derived) on this component's scene object, as
  // SceneObject::GetComponent finds it; needs no more than this header.
  template <class T>
  T* GetComponent() const;

  // Routines hosted by this component (they stop when it is destroyed or its scene
  // object is deactivated).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // ---- Hooks, called by the engine only. ----
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  // The base Update and LateUpdate do nothing but note that the class left them as they
  // are, so that the update passes stop calling them on this component (most components
  // only react to hooks or are read by others). An override is called every frame; it
  // never calls these.
  virtual void Update() { baseUpdate_ = true; }
  virtual void LateUpdate() { baseLateUpdate_ = true; }
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Engine-side work that must run before OnCreate whatever the subclass does
  // (the component singletons use it). May destroy the component.
  virtual void EngineOnCreate() {}

  // Lists the component's fields and bindable methods for the data layer (loading,
  // overrides, reference remapping on Instantiate, callbacks bound in data).
  // Subclasses call their base's Reflect first.
  virtual void Reflect(Visitor&) {}

  // How Instantiate copies this component; set by AddComponent<T>.
  using CloneFunction = std::unique_ptr<Component> (*)(const Component&);
  CloneFunction cloneFunction() const { return clone_; }

  // Destroy without a delay has been asked for this component, its scene object or one of
  // that object's parents: it goes at the end of this frame. Until then it is alive, but
  // on its way out (an unloaded level, say), so lookups prefer others.
  bool isLeaving() const;

  bool wasCreated() const { return created_; }
  bool wasStarted() const { return started_; }
  uint64_t creationSequence() const { return sequence_; }

 private:
  friend class SceneObject;
  friend class Runtime;
  friend class RoutineScheduler;
  friend class EnableScoped;
  template <class T>
  friend T* ComponentCast(Component* component);

  // The owner's components, none when there is no owner.
  const std::vector<std::unique_ptr<Component>>& SiblingComponents() const;

  SceneObject* owner_ = nullptr;
  CloneFunction clone_ = nullptr;
  EnableScoped* scoped_ = nullptr;  // enable-scoped members, in declaration order
  uint64_t sequence_ = 0;
  int32_t updateSlot_ = -1;
  uint32_t routineCount_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool enabledState_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroying_ = false;
  bool leaving_ = false;         // destruction asked for, due at the end of the frame
  uint32_t classIndex_ = 0;      // the number ComponentCast gave this object's class, 0: none yet
  bool baseUpdate_ = false;      // Update is the empty base one: the pass skips it
  bool baseLateUpdate_ = false;  // likewise LateUpdate
};

template <class T>
T* Component::GetComponent() const {
  for (const auto& c : SiblingComponents()) {
    if (c->destroying_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

}  // namespace Platform
