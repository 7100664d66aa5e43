// The frame loop and the object lifecycle: activation, enabling, starting, updating
// and destruction, in the order documented in Runtime.h and docs/design.md.
#include "platform/engine/Runtime.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/engine/EnableScoped.h"
#include "platform/engine/Errors.h"

namespace Platform {
namespace {

Runtime* gCurrent = nullptr;

// Runs one hook of a component, reporting what escapes it.
template <class F>
void Guard(const char* operation, const Component& component, F&& call) {
  ErrorScope scope(operation, component.name());
  try {
    call();
  } catch (...) {
    ReportException(operation, component.name(), std::current_exception());
  }
}

void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
  out.push_back(&root);
  for (const auto& child : root.children()) CollectSubtree(*child, out);
}

// An object as a log line names it: a scene object by name, a component as
// "<type> of <object>".
std::string ObjectName(const Object& o) {
  if (auto* so = dynamic_cast<const SceneObject*>(&o)) return so->name();
  if (auto* c = dynamic_cast<const Component*>(&o))
    return std::string(c->GetTypeName()) + " of " + c->name();
  return std::string(o.GetTypeName());
}

std::vector<Component*> LiveComponents(const SceneObject& object) {
  std::vector<Component*> out;
  out.reserve(object.components().size());
  for (const auto& c : object.components()) out.push_back(c.get());
  return out;
}

}  // namespace

void Runtime::SwitchScoped(Component& c, bool on) {
  for (EnableScoped* m = c.scoped_; m; m = m->next_) {
    Guard(on ? "OnEnable" : "OnDisable", c, [&] { m->Set(on); });
  }
}

void Runtime::EnableNow(Component& c) {
  Ref<Component> alive(c);
  SwitchScoped(c, true);
  if (!alive || !c.enabledState_) return;
  Guard("OnEnable", c, [&] { c.OnEnable(); });
}

void Runtime::DisableNow(Component& c) {
  c.enabledState_ = false;
  Guard("OnDisable", c, [&] { c.OnDisable(); });
  SwitchScoped(c, false);
}

Runtime::Runtime(RuntimeOptions options) : options_(options), previous_(gCurrent) {
  gCurrent = this;
}

Runtime::~Runtime() {
  // Tear every scene down with its callbacks while this runtime is still current.
  Runtime* saved = gCurrent;
  gCurrent = this;
  scenes_.CloseAll();
  routines_.Clear();
  graveyard_.clear();
  while (!services_.empty()) services_.pop_back();
  gCurrent = saved == this ? previous_ : saved;
}

Runtime& Runtime::Current() {
  if (!gCurrent) throw std::logic_error("No engine runtime is running; create a Platform::Runtime first.");
  return *gCurrent;
}

Runtime* Runtime::TryCurrent() { return gCurrent; }

// ---------------------------------------------------------------------------------
// Frame loop

void Runtime::Tick(double unscaledSeconds) {
  if (quit_) return;
  double step = std::clamp(unscaledSeconds, 0.0, options_.maxStep);
  // 1. time
  time_.frameCount++;
  time_.unscaledDeltaTime = static_cast<float>(step);
  time_.deltaTime = static_cast<float>(step * time_.timeScale);
  time_.time += step * time_.timeScale;
  time_.unscaledTime += step;
  time_.realtimeSinceStartup += step;
  // 2. scene loads queued during the previous frame
  scenes_.ApplyPendingLoads();
  // 3. input
  RunSystems(FramePhase::Input);
  // 4-5. start, update
  RunStartPhase();
  RunUpdatePass(false);
  // 6. routines
  routines_.ResumeFrame(time_.frameCount, time_.time, time_.realtimeSinceStartup);
  // 7-8. tweens, late update
  RunSystems(FramePhase::Tweens);
  RunUpdatePass(true);
  // 9-10. physics, render
  RunSystems(FramePhase::Physics);
  RunSystems(FramePhase::Render);
  // 11. end of frame
  routines_.ResumeEndOfFrame();
  ProcessDestroyQueue();
  scenes_.ApplyPendingCloses();
  CompactUpdateList();
  graveyard_.clear();
  if (Application::quitRequested()) Quit();
}

void Runtime::RunFor(double seconds) {
  double target = time_.unscaledTime + seconds - 1e-9;
  while (time_.unscaledTime < target && !quit_) TickFixed();
}

void Runtime::RunFrames(uint64_t frames) {
  for (uint64_t i = 0; i < frames && !quit_; ++i) TickFixed();
}

void Runtime::RunSystems(FramePhase phase) {
  if (systems_.empty()) return;
  auto systems = systems_;
  for (const SystemEntry& entry : systems) {
    if (entry.phase != phase) continue;
    auto still = [&](const SystemEntry& e) { return e.system == entry.system && e.phase == phase; };
    if (std::find_if(systems_.begin(), systems_.end(), still) == systems_.end())
      continue;  // removed by an earlier system this frame
    try {
      entry.system->Step(phase);
    } catch (...) {
      ReportException("a frame system", "engine", std::current_exception());
    }
  }
}

void Runtime::AddSystem(FramePhase phase, FrameSystem* system, int order) {
  if (!system) return;
  auto after = std::find_if(systems_.begin(), systems_.end(), [&](const SystemEntry& e) {
    return e.phase > phase || (e.phase == phase && e.order > order);
  });
  systems_.insert(after, SystemEntry{phase, order, system});
}

void Runtime::RemoveSystem(FrameSystem* system) {
  std::erase_if(systems_, [&](const SystemEntry& entry) { return entry.system == system; });
}

void Runtime::RunStartPhase() {
  if (pendingStart_.empty()) return;
  auto batch = std::move(pendingStart_);
  pendingStart_.clear();
  std::vector<Component*> live;
  for (auto& ref : batch)
    if (Component* c = ref.get()) live.push_back(c);
  std::sort(live.begin(), live.end(),
            [](Component* a, Component* b) { return a->sequence_ < b->sequence_; });
  std::vector<Component*> started;
  for (Component* c : live) {
    Ref<Component> alive(c);
    if (!alive) continue;  // destroyed by an earlier OnStart
    c->startQueued_ = false;
    if (c->started_ || !c->enabledState_) continue;
    c->started_ = true;
    Guard("OnStart", *c, [&] { c->OnStart(); });
    if (alive) started.push_back(c);
  }
  JoinUpdateList(started);
}

void Runtime::RunUpdatePass(bool late) {
  updating_ = true;
  const char* operation = late ? "LateUpdate" : "Update";
  // Components that start later join at the next start phase, so the size is fixed
  // for this pass; destroyed ones leave a null hole.
  const size_t n = updateList_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = updateList_[i];
    if (!c || !c->enabledState_) continue;
    try {
      if (late) {
        c->LateUpdate();
      } else {
        c->Update();
      }
    } catch (...) {
      ReportException(operation, c->name(), std::current_exception());
    }
  }
  updating_ = false;
}

void Runtime::JoinUpdateList(std::vector<Component*>& started) {
  if (started.empty()) return;
  CompactUpdateList();
  auto bySequence = [](Component* a, Component* b) { return a->sequence_ < b->sequence_; };
  bool appendOnly = updateList_.empty() || updateList_.back()->sequence_ < started.front()->sequence_;
  size_t middle = updateList_.size();
  updateList_.insert(updateList_.end(), started.begin(), started.end());
  if (!appendOnly) {
    std::inplace_merge(updateList_.begin(), updateList_.begin() + static_cast<long>(middle),
                       updateList_.end(), bySequence);
    middle = 0;
  }
  for (size_t i = middle; i < updateList_.size(); ++i)
    updateList_[i]->updateSlot_ = static_cast<int32_t>(i);
}

void Runtime::LeaveUpdateList(Component& component) {
  if (component.updateSlot_ < 0) return;
  updateList_[static_cast<size_t>(component.updateSlot_)] = nullptr;
  component.updateSlot_ = -1;
  updateListHoles_ = true;
}

void Runtime::CompactUpdateList() {
  if (!updateListHoles_) return;
  std::erase(updateList_, nullptr);
  for (size_t i = 0; i < updateList_.size(); ++i)
    updateList_[i]->updateSlot_ = static_cast<int32_t>(i);
  updateListHoles_ = false;
}

// ---------------------------------------------------------------------------------
// Activation and enabling

Scene& Runtime::TargetScene() {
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

  // Set the flags of the whole affected subtree first, so that every callback below
  // sees the final state of the hierarchy; then call the components parent first.
  std::vector<SceneObject*> changed;
  std::vector<SceneObject*> stack{&object};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    bool parentOn = o == &object ? parentActive : o->parent_->activeInHierarchy_;
    bool on = o->activeSelf_ && parentOn && !o->destroying_;
    if (on == o->activeInHierarchy_) continue;
    o->activeInHierarchy_ = on;
    changed.push_back(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }

  std::vector<Ref<SceneObject>> refs(changed.begin(), changed.end());
  for (auto& ref : refs) {
    SceneObject* o = ref.get();
    if (!o) continue;
    for (Component* c : LiveComponents(*o)) {
      if (!want && c->routineCount_ > 0) routines_.StopAll(*c);
      if (IsAlive(c)) RefreshComponent(*c);
    }
  }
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
    EnableNow(c);
  } else if (!want && c.enabledState_) {
    DisableNow(c);
  }
}

// ---------------------------------------------------------------------------------
// Destruction

void Runtime::Park(std::unique_ptr<Object> object) {
  if (object) graveyard_.push_back(std::move(object));
}

void Runtime::Destroy(Object* object, float delaySeconds) {
  if (!IsAlive(object)) return;
  destroyQueue_.push_back({object->handle(), time_.time + std::max(0.0f, delaySeconds)});
}

void Runtime::ProcessDestroyQueue() {
  // Destroying may queue more destruction (from OnDestroy); those that are due go in
  // the same frame.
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
    Log::Warning("Failed to destroy '" + std::string(object->GetTypeName()) +
                 "': only scene objects and components are destroyed by the engine.");
  }
}

void Runtime::DestroyComponentNow(Component& c) {
  if (c.destroying_) return;
  c.destroying_ = true;
  if (c.enabledState_) DisableNow(c);
  if (c.routineCount_ > 0) routines_.StopAll(c);
  LeaveUpdateList(c);
  if (c.created_) Guard("OnDestroy", c, [&] { c.OnDestroy(); });
  static_cast<Object&>(c).ReleaseIdentity();
  auto& list = c.owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  if (it != list.end()) {
    Park(std::move(*it));
    list.erase(it);
  }
}

void Runtime::DestroyObjectNow(SceneObject& object) {
  if (object.destroying_) return;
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
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &object; });
  if (it != list.end()) {
    std::unique_ptr<Object> owned(it->release());
    list.erase(it);
    Park(std::move(owned));
  }
}

void Runtime::DestroySceneContent(Scene& scene) {
  while (!scene.roots_.empty()) {
    SceneObject& root = *scene.roots_.front();
    if (root.destroying_) {
      // Already torn down by a callback; just drop ownership.
      std::unique_ptr<Object> owned(scene.roots_.front().release());
      scene.roots_.erase(scene.roots_.begin());
      Park(std::move(owned));
      continue;
    }
    DestroyObjectNow(root);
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
  auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == &object; });
  if (it == roots.end()) return;
  std::unique_ptr<SceneObject> owned = std::move(*it);
  roots.erase(it);
  std::vector<SceneObject*> subtree;
  CollectSubtree(object, subtree);
  for (SceneObject* s : subtree) s->scene_ = persistent;
  persistent->roots_.push_back(std::move(owned));
}

// ---------------------------------------------------------------------------------
// Copies

std::unique_ptr<SceneObject> Runtime::CloneTree(const SceneObject& original, CloneMap& map) {
  std::unique_ptr<SceneObject> copy(new SceneObject(original.name_));
  copy->tag_ = original.tag_;
  copy->layer_ = original.layer_;
  copy->activeSelf_ = original.activeSelf_;
  copy->transform_.SetLocalPosition(original.transform_.localPosition());
  copy->transform_.SetLocalRotation(original.transform_.localRotation());
  copy->transform_.SetLocalScale(original.transform_.localScale());
  for (const auto& c : original.components_) {
    if (c->destroying_) continue;
    if (!c->clone_) {
      Log::Error("Failed to copy '" + std::string(c->GetTypeName()) + "' of '" + original.name_ +
                 "': the component type cannot be copied.");
      continue;
    }
    std::unique_ptr<Component> cc = c->clone_(*c);
    cc->clone_ = c->clone_;
    cc->owner_ = copy.get();
    cc->sequence_ = NextComponentSequence();
    map.emplace_back(c.get(), cc.get());
    copy->components_.push_back(std::move(cc));
  }
  map.emplace_back(&original, copy.get());
  for (const auto& child : original.children_) {
    if (child->destroying_) continue;
    auto cc = CloneTree(*child, map);
    cc->parent_ = copy.get();
    copy->children_.push_back(std::move(cc));
  }
  return copy;
}

SceneObject& Runtime::Instantiate(const SceneObject& original, Transform* parent,
                                  bool worldPositionStays) {
  Vector3 pos = worldPositionStays ? original.transform_.position() : original.transform_.localPosition();
  Quaternion rot = worldPositionStays ? original.transform_.rotation() : original.transform_.localRotation();
  return InstantiateAt(original, pos, rot, parent, worldPositionStays);
}

SceneObject& Runtime::Instantiate(const SceneObject& original, const Vector3& position,
                                  const Quaternion& rotation, Transform* parent) {
  return InstantiateAt(original, position, rotation, parent, true);
}

SceneObject& Runtime::InstantiateAt(const SceneObject& original, const Vector3& position,
                                    const Quaternion& rotation, Transform* parent, bool world) {
  CloneMap map;
  std::unique_ptr<SceneObject> copy = CloneTree(original, map);
  if (cloneRemap_) cloneRemap_(map);
  SceneObject& result = *copy;
  SceneObject* parentObject = parent ? &parent->sceneObject() : nullptr;
  Scene* scene = parentObject && parentObject->scene_ ? parentObject->scene_ : &TargetScene();
  // Insert without activating, place it, then bring it to life.
  result.parent_ = parentObject;
  std::vector<SceneObject*> subtree;
  CollectSubtree(result, subtree);
  for (SceneObject* s : subtree) s->scene_ = scene;
  if (parentObject) {
    parentObject->children_.push_back(std::move(copy));
  } else {
    scene->roots_.push_back(std::move(copy));
  }
  if (world) {
    result.transform_.SetPosition(position);
    result.transform_.SetRotation(rotation);
  } else {
    result.transform_.SetLocalPosition(position);
    result.transform_.SetLocalRotation(rotation);
  }
  PropagateActive(result);
  return result;
}

// ---------------------------------------------------------------------------------
// Application events

void Runtime::Quit() {
  if (quit_) return;
  quit_ = true;
  Application::SetQuitting(true);
  for (Component* c : FindObjectsOfType<Component>(true)) {
    Ref<Component> alive(c);
    if (alive) Guard("OnApplicationQuit", *c, [&] { c->OnApplicationQuit(); });
  }
  try {
    quitting.Invoke();
  } catch (...) {
    ReportException("a quit callback", "engine", std::current_exception());
  }
}

void Runtime::SetPaused(bool paused) {
  for (Component* c : FindObjectsOfType<Component>(true)) {
    Ref<Component> alive(c);
    if (alive) Guard("OnApplicationPause", *c, [&] { c->OnApplicationPause(paused); });
  }
}

// ---------------------------------------------------------------------------------
// Free functions

void Destroy(Object* object, float delaySeconds) { Runtime::Current().Destroy(object, delaySeconds); }
void DestroyImmediate(Object* object) { Runtime::Current().DestroyImmediate(object); }
void DontDestroyOnLoad(SceneObject& object) { Runtime::Current().DontDestroyOnLoad(object); }
SceneObject& Instantiate(const SceneObject& original, Transform* parent, bool worldPositionStays) {
  return Runtime::Current().Instantiate(original, parent, worldPositionStays);
}
SceneObject& Instantiate(const SceneObject& original, const Vector3& position,
                         const Quaternion& rotation, Transform* parent) {
  return Runtime::Current().Instantiate(original, position, rotation, parent);
}

}  // namespace Platform
