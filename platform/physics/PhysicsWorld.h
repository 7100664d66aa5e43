// PhysicsWorld: one runtime's colliders, stepped once per frame in the physics phase.
// A step reads every collider's world pose, finds overlapping pairs through a sort-and-
// sweep broadphase, and reports pairs that begin or end touching as trigger enter and
// leave notifications. It also answers ray casts.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/app/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Shapes.h"

namespace Platform {

class Collider;
class Rigidbody;
class SceneObject;

class PhysicsWorld final : public FrameSystem {
 public:
  static PhysicsWorld& Current();
  static PhysicsWorld& Of(Runtime& runtime);
  static PhysicsWorld* Find(Runtime& runtime);

  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The physics phase: Simulate().
  void Step(FramePhase phase) override;
  // One step: poses, broadphase, pairs, then the notifications of what changed.
  void Simulate();

  std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    int layerMask = Physics::kAllLayers,
                                    QueryTriggers triggers = QueryTriggers::Collide);

  size_t colliderCount() const { return entries_.size(); }
  // Pairs touching as of the last step.
  size_t pairCount() const { return pairs_.size(); }
  bool AreTouching(const Collider& a, const Collider& b) const;

  // Called by the components.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  // A rigid body on `root` came or went: the colliders below it look for theirs again.
  void BodiesChanged(SceneObject& root);

 private:
  struct Entry {
    Collider* collider;
    uint32_t id;  // the collider's registration
    Shapes::Volume volume;
    Rigidbody* body = nullptr;  // found again when bodyStale is set or the chain changes
    uint64_t chain = 0;         // the object's parent chain when `body` was found
    bool bodyStale = true;
    int layer = 0;
    bool trigger = false;
    bool aligned = false;  // a box along the world axes: its bounds are the box exactly
    // What the volume was built from: the transforms' change count at the time (a
    // transform up the chain stamped later has moved) and the collider's fields.
    bool cached = false;
    uint64_t stamp = 0;
    Vector3 center{0, 0, 0};
    Vector3 extent{0, 0, 0};  // box size, or the sphere radius in x
  };
  // The bounds of one entry in sweep order, packed so that the sweep reads memory in a line.
  struct Swept {
    Vector3 min, max;
    uint32_t entry;
    uint32_t id;
    const Rigidbody* body;
    bool trigger;
  };
  // What a ray cast reads of each entry, kept beside entries_ (same index) and packed,
  // so that a cast passes over compact memory: the bounds with the filters, and what the
  // volume was built from (a collider's own fields may change between two casts with
  // nothing moved, and are compared bit for bit: a difference only costs a rebuild).
  struct Probe {
    Vector3 min;
    uint32_t layerBit;  // 1 << layer
    Vector3 max;
    uint32_t trigger;
  };
  struct Built {
    const Collider* collider;
    const void* extentField;  // the box's size or the sphere's radius, in the collider
    Vector3 center;
    Vector3 extent;  // box size, or the sphere radius in x
    bool trigger;
    bool box;
  };
  // Ray casts find their candidates in the entries sorted by their bounds' minimum on one
  // axis: those whose minimum lies within [the ray's low end - window, its high end],
  // and the few entries too long for the window. Rebuilt after the bounds change.
  struct RayIndex {
    int axis = -1;
    bool stale = true;
    float window = 0;
    std::vector<uint32_t> order;  // entry indices
    std::vector<float> mins;      // their minimum on axis, in order
    std::vector<uint32_t> large;  // entry indices, ascending
  };
  struct Pair {
    uint64_t key;
    Collider* a;
    Collider* b;
    uint32_t idA, idB;
  };
  struct Event {
    Pair pair;
    bool enter;
  };

  void Sync();
  void SyncEntry(Entry& e);
  static bool FieldsChanged(const Built& b);
  void BuildRayIndex();
  Rigidbody* BodyOf(const Collider& collider) const;
  void Broadphase();
  void Consider(const Swept& a, const Swept& b);
  void Deliver(const Event& event);
  void Notify(SceneObject& object, Collider& other, bool enter);

  Runtime& runtime_;
  std::vector<Entry> entries_;
  std::vector<Probe> probes_;  // one per entry
  std::vector<Built> built_;   // one per entry
  RayIndex rays_;
  std::vector<uint32_t> candidates_;
  std::vector<uint32_t> order_;  // entry indices sorted by their bounds' minimum on axis_
  int axis_ = -1;
  std::vector<Swept> swept_;  // every entry, in order_
  std::vector<Pair> pairs_;   // touching, sorted by key
  std::vector<Pair> next_;
  std::vector<Event> events_;
  std::vector<Ref<Component>> receivers_;
  uint32_t nextRegistration_ = 1;
  uint64_t syncedChanges_ = ~uint64_t{0};    // Transform::ChangeCount() at the last Sync
  uint64_t syncedHierarchy_ = ~uint64_t{0};  // Transform::HierarchyChangeCount() likewise
  bool stepping_ = false;
};

}  // namespace Platform
