// Destruction: the deferred queue of the end of frame, immediate destruction of objects
// and components, scene teardown and the move to the persistent scene.
#include "platform/engine/Runtime.h"

#include <algorithm>
#include <string>

#include "platform/app/Log.h"
#include "platform/engine/Errors.h"
#include "platform/engine/RuntimeDetail.h"

namespace Platform {

using namespace RuntimeDetail;

// ---------------------------------------------------------------------------------
// Destruction

void Runtime::Park(std::unique_ptr<Object> object) {
  // Destroyed objects are kept in the graveyard rather than freed on the spot, so code still
  // running inside them, or holding a raw pointer in a loop, does not touch freed memory.
  if (object) graveyard_.push_back(std::move(object));
}

// Queues the destruction by handle, not by pointer, since the object may be gone before its time
// comes. At time 10, a delay of 2 is due at 12, and a negative delay counts as 0.
void Runtime::Destroy(Object* object, float delaySeconds) {
  if (!IsAlive(object)) return;
  if (delaySeconds <= 0) {
    // Only a request without delay marks the object as leaving. A delayed one is not marked, not
    // even when it falls due.
    if (auto* so = dynamic_cast<SceneObject*>(object)) so->leaving_ = true;
    if (auto* c = dynamic_cast<Component*>(object)) c->leaving_ = true;
  }
  destroyQueue_.push_back({object->handle(), time_.time + std::max(0.0f, delaySeconds)});
}

void Runtime::ProcessDestroyQueue() {
  // Destroying may queue more destruction (from OnDestroy); those that are due go in
  // the same frame.
  BulkChange bulk(*this);
  constexpr int kRounds = 8;
  auto isDue = [&](const Deferred& d) { return d.due <= time_.time + 1e-6; };
  for (int round = 0; round < kRounds && !destroyQueue_.empty(); ++round) {
    std::vector<Deferred> due, later;
    for (auto& d : destroyQueue_) (isDue(d) ? due : later).push_back(d);
    destroyQueue_ = std::move(later);
    if (due.empty()) return;
    for (auto& d : due) DestroyImmediate(Object::Resolve(d.object));
  }
  // Still due after the last round: OnDestroy keeps queueing more. Say what is left; it
  // goes at the end of the next frame.
  std::string left;
  size_t count = 0;
  for (const Deferred& d : destroyQueue_) {
    Object* o = Object::Resolve(d.object);
    if (!o || !isDue(d)) continue;
    if (++count > 10) continue;
    if (!left.empty()) left += ", ";
    left += "'" + ObjectName(*o) + "'";
  }
  if (count == 0) return;
  if (count > 10) left += " and " + std::to_string(count - 10) + " more";
  Log::Error("Failed to finish destroying objects at the end of frame " +
             std::to_string(time_.frameCount) + ": after " + std::to_string(kRounds) +
             " rounds of OnDestroy queueing more destruction, " + left +
             " are left; they are destroyed at the end of the next frame.");
}

void Runtime::DestroyImmediate(Object* object) {
  if (!IsAlive(object)) return;
  if (auto* so = dynamic_cast<SceneObject*>(object)) {
    DestroyObjectNow(*so);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    DestroyComponentNow(*c);
  } else {
    // Other object types are left untouched: they are neither parked nor stripped of their
    // identity.
    Log::Warning("Failed to destroy '" + std::string(object->GetTypeName()) +
                 "': only scene objects and components are destroyed by the engine.");
  }
}

void Runtime::DestroyComponentNow(Component& c) {
  if (c.destroying_) return;
  // Set before the first hook, so a destroy call from OnDisable or OnDestroy on the same component
  // returns at once instead of running the teardown twice.
  c.destroying_ = true;
  if (c.enabledState_) DisableNow(c);
  if (c.routineCount_ > 0) routines_.StopAll(c);
  LeaveUpdateList(c);
  // OnDestroy is paired with OnCreate: a component whose object was never active has not been
  // created and gets neither.
  if (c.created_) Guard("OnDestroy", c, [&] { c.OnDestroy(); });
  static_cast<Object&>(c).ReleaseIdentity();
  auto& list = c.owner_->components_;
  // The position is looked up only now, because the hooks above may have added or removed
  // components. Parking instead of freeing lets a component destroy itself from one of its own
  // methods.
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  if (it != list.end()) {
    Park(std::move(*it));
    list.erase(it);
  }
}

void Runtime::DestroyObjectNow(SceneObject& object) {
  if (object.destroying_) return;
  BulkChange bulk(*this);
  std::vector<SceneObject*> subtree;
  CollectSubtree(object, subtree);
  for (SceneObject* o : subtree) o->destroying_ = true;
  // Everything goes inactive first (OnDisable), then everything is destroyed
  // (OnDestroy), parent before children.
  for (SceneObject* o : subtree) o->activeInHierarchy_ = false;
  for (SceneObject* o : subtree) {
    for (Component* c : LiveComponents(*o)) {
      if (c->enabledState_) DisableNow(*c);
    }
  }
  for (SceneObject* o : subtree) {
    for (Component* c : LiveComponents(*o)) {
      if (c->destroying_) continue;
      c->destroying_ = true;
      if (c->routineCount_ > 0) routines_.StopAll(*c);
      LeaveUpdateList(*c);
      if (c->created_) Guard("OnDestroy", *c, [&] { c->OnDestroy(); });
      static_cast<Object*>(c)->ReleaseIdentity();
    }
  }
  for (SceneObject* o : subtree) static_cast<Object*>(o)->ReleaseIdentity();

  auto& list = object.parent_ ? object.parent_->children_
                              : (object.scene_ ? object.scene_->roots_ : detachedRoots_);
  if (list.Holds(object)) Park(std::unique_ptr<Object>(list.Take(object).release()));
}

void Runtime::DestroySceneContent(Scene& scene) {
  // In rounds: what OnDestroy makes in the closing scene goes in the next round. Objects
  // that keep making more would never let the scene close, so after the last round what
  // is left is removed without hooks, and said.
  BulkChange bulk(*this);
  constexpr int kRounds = 8;
  for (int round = 0; !scene.roots_.empty(); ++round) {
    if (round == kRounds) {
      RemoveWithoutHooks(scene);
      return;
    }
    // The roots at the start of the round, in order; one that a callback took out of
    // the scene meanwhile is skipped.
    std::vector<SceneObject*> roundRoots;
    roundRoots.reserve(scene.roots_.size());
    for (const auto& root : scene.roots_) roundRoots.push_back(root.get());
    for (SceneObject* root : roundRoots) {
      if (!scene.roots_.Holds(*root)) continue;
      if (root->destroying_) {
        // Already torn down by a callback; just drop ownership.
        Park(std::unique_ptr<Object>(scene.roots_.Take(*root).release()));
        continue;
      }
      DestroyObjectNow(*root);
    }
  }
}

void Runtime::RemoveWithoutHooks(Scene& scene) {
  std::string names;
  size_t count = 0;
  for (const auto& root : scene.roots_) {
    if (++count > 10) continue;
    if (!names.empty()) names += ", ";
    names += "'" + root->name() + "'";
  }
  if (count > 10) names += " and " + std::to_string(count - 10) + " more";
  Log::Error("Failed to close scene '" + scene.path() + "' cleanly: OnDestroy kept making objects in it; " +
             names + " were removed without OnDestroy.");
  std::vector<std::unique_ptr<SceneObject>> roots = scene.roots_.TakeAll();
  while (!roots.empty()) {
    std::unique_ptr<SceneObject> root = std::move(roots.back());
    roots.pop_back();
    std::vector<SceneObject*> subtree;
    CollectSubtree(*root, subtree);
    for (SceneObject* o : subtree) {
      o->destroying_ = true;
      o->activeInHierarchy_ = false;
      for (const auto& c : o->components_) {
        if (c->destroying_) continue;
        c->destroying_ = true;
        c->enabledState_ = false;
        if (c->routineCount_ > 0) routines_.StopAll(*c);
        LeaveUpdateList(*c);
        static_cast<Object&>(*c).ReleaseIdentity();
      }
      static_cast<Object*>(o)->ReleaseIdentity();
    }
    Park(std::unique_ptr<Object>(root.release()));
  }
}

void Runtime::DontDestroyOnLoad(SceneObject& object) {
  if (!IsAlive(&object)) return;
  if (object.parent_) {
    Log::Warning("Failed to keep '" + object.name() +
                 "' across scene loads: only root objects can be kept.");
    return;
  }
  Scene* persistent = scenes_.persistentScene().get();
  if (object.scene_ == persistent || !object.scene_) return;
  auto& roots = object.scene_->roots_;
  if (!roots.Holds(object)) return;
  std::unique_ptr<SceneObject> owned = roots.Take(object);
  std::vector<SceneObject*> subtree;
  CollectSubtree(object, subtree);
  for (SceneObject* s : subtree) s->scene_ = persistent;
  persistent->roots_.push_back(std::move(owned));
}

}  // namespace Platform
