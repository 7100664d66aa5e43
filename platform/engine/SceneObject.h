// SceneObject: a named node of a scene with a transform, components and children.
// It owns its components and its children; its scene owns it when it is a root.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/ChildList.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentCast.h"
#include "platform/engine/Transform.h"

namespace Platform {

class Scene;

class SceneObject final : public Object {
  PLATFORM_TYPE_NAME(SceneObject)

 public:
  // Creates an object in the active scene (or under `parent`); it is active at once.
  static SceneObject& Create(std::string name = "New Object", Transform* parent = nullptr);

  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) {
    layer_ = layer;
    transform_.MarkChanged();
  }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  // The scene this object lives in; null while it is being built by Instantiate.
  Scene* scene() const { return scene_; }
  SceneObject* parent() const { return parent_; }
  const ChildList& children() const { return children_; }

  // The scene object owns the new component; the reference is good for this call (keep a
  // Ref<T> across frames). Its OnCreate and OnEnable run now when the object is active.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Searches this object, then its children depth first; inactive objects are
  // skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Whether Destroy or DestroyImmediate has begun tearing this object down.
  bool isBeingDestroyed() const { return destroying_; }

 private:
  friend class Transform;
  friend class Runtime;
  friend class Component;
  friend class Scene;
  friend class SceneManager;
  friend class ChildList;

  explicit SceneObject(std::string name);
  Component& AttachComponent(std::unique_ptr<Component> component);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  bool leaving_ = false;  // destruction asked for, due at the end of the frame
  Scene* scene_ = nullptr;
  SceneObject* parent_ = nullptr;
  ChildList children_;
  int32_t listSlot_ = -1;  // in the list that holds it (its parent's children or the roots)
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_{*this};
};

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs a Component type");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& result = *component;
  if constexpr (std::is_copy_constructible_v<T>) {
    component->clone_ = [](const Component& source) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(source));
    };
  }
  AttachComponent(std::move(component));
  // If creation destroyed it (a duplicate singleton), the memory lives until the end
  // of the frame, so the reference stays valid for this call; Ref<T> reads none.
  return result;
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components_) {
    if (c->destroying_) continue;
    if (auto* t = ComponentCast<T>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (c->destroying_) continue;
    if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive,
                                    bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (c->destroying_) continue;
    if (auto* t = ComponentCast<T>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (const auto& child : children_) {
    child->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (auto* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

}  // namespace Platform
