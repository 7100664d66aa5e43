// Scene object creation and the parts of its state it changes itself.
#include "platform/engine/SceneObject.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"

namespace Platform {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name, Transform* parent) {
  Runtime& rt = Runtime::Current();
  // The constructor is private, so std::make_unique cannot reach it and the object is built with a
  // plain new.
  std::unique_ptr<SceneObject> object(new SceneObject(std::move(name)));
  SceneObject& result = *object;
  SceneObject* parentObject = parent ? &parent->sceneObject() : nullptr;
  // A parent that has no scene yet does not decide the scene; the runtime's target scene is used
  // instead.
  Scene* scene = parentObject && parentObject->scene_ ? parentObject->scene_ : &rt.TargetScene();
  rt.AttachToScene(std::move(object), *scene, parentObject);
  return result;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (auto* rt = Runtime::TryCurrent()) rt->PropagateActive(*this);
}

// Owner, sequence and list entry are all set before the runtime is told, so its handler meets a
// fully attached component. Without a runtime the sequence stays 0 and no handler runs.
Component& SceneObject::AttachComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  Runtime* rt = Runtime::TryCurrent();
  c.sequence_ = rt ? rt->NextComponentSequence() : 0;
  components_.push_back(std::move(component));
  if (rt) rt->OnComponentAttached(c);
  return c;
}

}  // namespace Platform
