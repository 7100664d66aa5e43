// Runtime: owns the scenes, the clock and the routines, and runs one frame per Tick in
// the fixed order of phases below (written down once here and in docs/design.md).
//
//   1. advance time            2. apply pending scene loads   3. input systems
//   4. OnStart of new components                              5. Update
//   6. resume routines         7. tween systems               8. LateUpdate
//   9. physics systems        10. render systems
//  11. end of frame: routines waiting for it, deferred destruction, scene closes,
//      then the memory of everything destroyed this frame is released.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/MathTypes.h"
#include "platform/engine/Callbacks.h"
#include "platform/engine/ChildList.h"
#include "platform/engine/FrameSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace Platform {

class Object;
class SceneObject;
class Component;
class Transform;

// Pairs of (original, copy) for every scene object and component an Instantiate
// copied; the data layer uses it to point references inside the copy at the copy.
using CloneMap = std::vector<std::pair<const Object*, Object*>>;

struct RuntimeOptions {
  // The step a headless run advances per frame; interactive hosts pass their own.
  double fixedStep = 1.0 / 60.0;
  // Interactive steps longer than this are clamped, so a stall does not jump the game.
  double maxStep = 0.1;
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime that engine calls made without one go to. The newest live runtime.
  static Runtime& Current();
  static Runtime* TryCurrent();

  // One frame with the given unscaled step (clamped to maxStep).
  void Tick(double unscaledSeconds);
  // One frame with the fixed step (headless).
  void TickFixed() { Tick(options_.fixedStep); }
  // Frames of the fixed step until `seconds` of unscaled time have passed.
  void RunFor(double seconds);
  void RunFrames(uint64_t frames);

  // Quit sequence: isQuitting turns true, every live component gets
  // OnApplicationQuit, then the quit callbacks run (the settings store saves there).
  void Quit();
  bool hasQuit() const { return quit_; }
  Callbacks<> quitting;
  // Pausing the app (background): components get OnApplicationPause.
  void SetPaused(bool paused);

  SceneManager& scenes() { return scenes_; }
  RoutineScheduler& routines() { return routines_; }
  TimeState& time() { return time_; }
  const RuntimeOptions& options() const { return options_; }

  // Adds a system to a phase at its place in the fixed order (SystemOrder).
  void AddSystem(FramePhase phase, FrameSystem* system, int order = SystemOrder::Default);
  void RemoveSystem(FrameSystem* system);

  // Bulk changes of the hierarchy: the activation or deactivation of a subtree, the
  // destruction of an object with its subtree, the end of frame's destruction queue. While
  // one runs, a system may put off what it would do per object and ask to settle once
  // the outermost one ends (the physics world builds the hierarchy of a copy's colliders
  // in one go, and takes a teardown's colliders out of it together).
  bool inBulkChange() const { return bulkDepth_ > 0; }
  void SettleAfterBulkChange(FrameSystem& system);

  // Object operations (the free functions of ObjectOps.h forward here).
  void Destroy(Object* object, float delaySeconds = 0);
  void DestroyImmediate(Object* object);
  void DontDestroyOnLoad(SceneObject& object);
  SceneObject& Instantiate(const SceneObject& original, Transform* parent, bool worldPositionStays);
  SceneObject& Instantiate(const SceneObject& original, const Vector3& position,
                           const Quaternion& rotation, Transform* parent);

  // Per-runtime services of higher layers (tween system, physics world, …): created on
  // first use with `T(Runtime&)`, destroyed after the scenes when the runtime goes, in
  // reverse order of creation. Find never creates one.
  template <class T>
  T& Service();
  template <class T>
  T* FindService() const;

  // A 64-bit hash of the state a deterministic run must reproduce: every live scene
  // object's name, active flag and world pose (rounded to 1e-4), each of its components'
  // type, enabled flag and reflected fields (through the state writer below), and the
  // shared random generator's state. Two runs with the same seed and steps hash alike.
  uint64_t StateHash() const;
  // Appends the reflected fields of a component to `out` (the data layer installs it;
  // without one, StateHash covers objects, component types and flags only).
  using StateWriter = void (*)(Component& component, std::string& out);
  void SetStateWriter(StateWriter writer) { stateWriter_ = writer; }

  // Called for every copy Instantiate makes, before the copy comes alive.
  void SetCloneRemapHook(std::function<void(const CloneMap&)> hook) { cloneRemap_ = std::move(hook); }

  // Components of a type in every live scene, in hierarchy order.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false);
  // The root objects of every live scene, scene by scene in load order.
  std::vector<SceneObject*> LiveRootObjects() const;

  // ---- Engine internals used by SceneObject / Component / SceneManager. ----
  void AttachToScene(std::unique_ptr<SceneObject> object, Scene& scene, SceneObject* parent);
  void PropagateActive(SceneObject& object);
  void RefreshComponent(Component& component);
  void OnComponentAttached(Component& component);
  void DestroySceneContent(Scene& scene);
  // The scene that new objects go to: a scene being built, else the active scene.
  Scene& TargetScene();
  void SetBuildingScene(Scene* scene) { building_ = scene; }
  // The scene being built, if any, so that a nested build can restore it.
  Scene* buildingScene() const { return building_; }
  bool inUpdatePass() const { return updating_; }
  size_t updateListSize() const { return updateList_.size(); }
  uint64_t NextComponentSequence() { return ++componentSequence_; }
  void Park(std::unique_ptr<Object> object);

 private:
  // Marks a bulk change for as long as it lives; the outermost one settles the systems
  // that asked when it ends.
  class BulkChange {
   public:
    explicit BulkChange(Runtime& runtime) : runtime_(runtime) { ++runtime_.bulkDepth_; }
    ~BulkChange() {
      if (--runtime_.bulkDepth_ == 0 && !runtime_.settling_.empty()) runtime_.SettleSystems();
    }
    BulkChange(const BulkChange&) = delete;
    BulkChange& operator=(const BulkChange&) = delete;

   private:
    Runtime& runtime_;
  };
  void SettleSystems();
  void RunStartPhase();
  void RunUpdatePass(bool late);
  void RunSystems(FramePhase phase);
  void ProcessDestroyQueue();
  void JoinUpdateList(std::vector<Component*>& started);
  void LeaveUpdateList(Component& component);
  // A started component enabled again goes back to the update list in creation order:
  // during an update pass at once (so it updates in this pass if its turn is still
  // ahead), otherwise before the next pass.
  void RejoinUpdateList(Component& component);
  void MergeRejoining();
  void CompactUpdateList();
  void DestroyObjectNow(SceneObject& object);
  void DestroyComponentNow(Component& component);
  void RemoveWithoutHooks(Scene& scene);
  // The enable and disable of one component: its enable-scoped members switch on before
  // OnEnable and off after OnDisable.
  void EnableNow(Component& component);
  void DisableNow(Component& component);
  void SwitchScoped(Component& component, bool on);
  std::unique_ptr<SceneObject> CloneTree(const SceneObject& original, CloneMap& map);
  SceneObject& InstantiateAt(const SceneObject& original, const Vector3& position,
                             const Quaternion& rotation, Transform* parent, bool world);

  RuntimeOptions options_;
  TimeState time_;
  SceneManager scenes_;
  RoutineScheduler routines_;
  Runtime* previous_ = nullptr;

  // Started, enabled components in creation order; a disabled one leaves it (a hole until
  // the next compaction), so inactive objects cost nothing per frame.
  std::vector<Component*> updateList_;
  std::vector<Component*> rejoining_;  // enabled again outside a pass (updateSlot_ -2)
  size_t updateCursor_ = 0, updateEnd_ = 0;  // the running pass's position and end
  bool updateListHoles_ = false;
  std::vector<SceneObject*> activationScratch_, activationStack_;
  std::vector<Ref<SceneObject>> activationRefs_;
  std::vector<Component*> componentScratch_;
  std::vector<Ref<Component>> pendingStart_;
  struct Deferred {
    ObjectHandle object;
    double due;
  };
  std::vector<Deferred> destroyQueue_;
  std::vector<std::unique_ptr<Object>> graveyard_;
  struct SystemEntry {
    FramePhase phase;
    int order;
    FrameSystem* system;
  };
  std::vector<SystemEntry> systems_;  // sorted by (phase, order), stable
  std::vector<SystemEntry> systemScratch_;  // RunSystems' copy, kept for its capacity
  template <class T>
  static const void* ServiceKey() {
    static const char key = 0;
    return &key;
  }
  struct ServiceSlot {
    const void* key;
    std::shared_ptr<void> service;
  };
  std::vector<ServiceSlot> services_;
  std::function<void(const CloneMap&)> cloneRemap_;
  StateWriter stateWriter_ = nullptr;
  ChildList detachedRoots_;  // never filled; see DestroyObjectNow
  Scene* building_ = nullptr;
  int bulkDepth_ = 0;
  std::vector<FrameSystem*> settling_;  // systems to settle when the bulk change ends
  uint64_t componentSequence_ = 0;
  bool updating_ = false;
  bool quit_ = false;
};

}  // namespace Platform

#include "platform/engine/ObjectOps.h"
#include "platform/engine/SceneObject.h"

namespace Platform {

template <class T>
T* Runtime::FindService() const {
  const void* key = ServiceKey<T>();
  for (const auto& slot : services_)
    if (slot.key == key) return static_cast<T*>(slot.service.get());
  return nullptr;
}

template <class T>
T& Runtime::Service() {
  if (T* found = FindService<T>()) return *found;
  auto owned = std::make_shared<T>(*this);
  T& result = *owned;
  services_.push_back({ServiceKey<T>(), std::move(owned)});
  return result;
}

template <class T>
std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) {
  return detail::ComponentsUnder<T>(LiveRootObjects(), includeInactive);
}

}  // namespace Platform
