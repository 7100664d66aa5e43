// Activation and enabling: attaching objects to scenes, active flags down a hierarchy,
// OnCreate / OnEnable / OnDisable and the enable-scoped members around them.
#include "platform/engine/Runtime.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/app/Log.h"
#include "platform/engine/EnableScoped.h"
#include "platform/engine/Errors.h"
#include "platform/engine/RuntimeDetail.h"

namespace Platform {

using namespace RuntimeDetail;

// Walks the component's linked list of scoped members. Each is guarded on its own, so one that
// throws is reported and the others are still switched.
void Runtime::SwitchScoped(Component& c, bool on) {
  for (EnableScoped* m = c.scoped_; m; m = m->next_) {
    Guard(on ? "OnEnable" : "OnDisable", c, [&] { m->Set(on); });
  }
}

void Runtime::EnableNow(Component& c) {
  Ref<Component> alive(c);
  SwitchScoped(c, true);
  // Switching a member can run code that destroys or disables the component; OnEnable must not
  // follow then.
  if (!alive || !c.enabledState_) return;
  Guard("OnEnable", c, [&] { c.OnEnable(); });
}

void Runtime::DisableNow(Component& c) {
  c.enabledState_ = false;
  LeaveUpdateList(c);
  Guard("OnDisable", c, [&] { c.OnDisable(); });
  SwitchScoped(c, false);
}

// ---------------------------------------------------------------------------------
// Activation and enabling

Scene& Runtime::TargetScene() {
  // While a builder runs, its scene takes precedence over the active one, so the objects it makes
  // land in the scene being loaded.
  if (building_) return *building_;
  Scene* active = scenes_.GetActiveScene().get();
  if (!active) throw std::logic_error("There is no open scene to create objects in.");
  return *active;
}

void Runtime::AttachToScene(std::unique_ptr<SceneObject> object, Scene& scene, SceneObject* parent) {
  SceneObject& o = *object;
  o.parent_ = parent;
  std::vector<SceneObject*> subtree;
  CollectSubtree(o, subtree);
  // Scenes are set before PropagateActive, which reads the scene of a root to decide whether it is
  // live.
  for (SceneObject* s : subtree) s->scene_ = &scene;
  if (parent) {
    parent->children_.push_back(std::move(object));
  } else {
    scene.roots_.push_back(std::move(object));
  }
  PropagateActive(o);
}

void Runtime::PropagateActive(SceneObject& object) {
  bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_
                                     : (object.scene_ && object.scene_->loaded_);
  bool want = object.activeSelf_ && parentActive && !object.destroying_;
  if (want == object.activeInHierarchy_) return;
  BulkChange bulk(*this);

  // Set the flags of the whole affected subtree first, so that every callback below
  // sees the final state of the hierarchy; then call the components parent first.
  // The lists are the runtime's scratch, taken for this call so that a nested change
  // from a callback gets lists of its own; once warm, a change allocates nothing.
  std::vector<SceneObject*> changed, stack;
  std::vector<Ref<SceneObject>> refs;
  std::vector<Component*> components;
  changed.swap(activationScratch_);
  stack.swap(activationStack_);
  refs.swap(activationRefs_);
  components.swap(componentScratch_);
  changed.clear();
  stack.clear();
  refs.clear();
  stack.push_back(&object);
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    bool parentOn = o == &object ? parentActive : o->parent_->activeInHierarchy_;
    bool on = o->activeSelf_ && parentOn && !o->destroying_;
    if (on == o->activeInHierarchy_) continue;
    o->activeInHierarchy_ = on;
    changed.push_back(o);
    for (size_t i = o->children_.slotCount(); i-- > 0;)
      if (SceneObject* child = o->children_.slot(i)) stack.push_back(child);
  }

  refs.assign(changed.begin(), changed.end());
  for (auto& ref : refs) {
    SceneObject* o = ref.get();
    if (!o) continue;
    components.clear();
    for (const auto& c : o->components()) components.push_back(c.get());
    for (Component* c : components) {
      if (!want && c->routineCount_ > 0) routines_.StopAll(*c);
      if (IsAlive(c)) RefreshComponent(*c);
    }
  }
  // Handed back for the next change (unless a nested change already did).
  changed.clear();
  refs.clear();
  components.clear();
  if (activationScratch_.empty()) activationScratch_.swap(changed);
  if (activationStack_.empty()) activationStack_.swap(stack);
  if (activationRefs_.empty()) activationRefs_.swap(refs);
  if (componentScratch_.empty()) componentScratch_.swap(components);
}

void Runtime::OnComponentAttached(Component& component) {
  if (component.owner_->activeInHierarchy_) RefreshComponent(component);
}

void Runtime::RefreshComponent(Component& c) {
  if (c.destroying_ || !c.owner_) return;
  SceneObject& o = *c.owner_;
  Ref<Component> alive(c);
  if (!c.created_) {
    if (!o.activeInHierarchy_) return;
    c.created_ = true;
    Guard("OnCreate", c, [&] { c.EngineOnCreate(); });
    if (!alive || c.destroying_) return;
    Guard("OnCreate", c, [&] { c.OnCreate(); });
    if (!alive || c.destroying_) return;
  }
  bool want = c.enabled_ && o.activeInHierarchy_ && !c.destroying_;
  if (want && !c.enabledState_) {
    c.enabledState_ = true;
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      pendingStart_.emplace_back(c);
    }
    RejoinUpdateList(c);
    EnableNow(c);
  } else if (!want && c.enabledState_) {
    DisableNow(c);
  }
}

}  // namespace Platform
