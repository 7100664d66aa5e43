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
    // What the volume was built from, for a root object: unchanged inputs skip the math.
    bool cached = false;
    Vector3 localPosition{0, 0, 0};
    Quaternion localRotation{1, 0, 0, 0};
    Vector3 localScale{1, 1, 1};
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
    bool large;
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
  static bool FieldsChanged(const Entry& e);
  Rigidbody* BodyOf(const Collider& collider) const;
  void Broadphase();
  void Consider(const Swept& a, const Swept& b);
  void Deliver(const Event& event);
  void Notify(SceneObject& object, Collider& other, bool enter);

  Runtime& runtime_;
  std::vector<Entry> entries_;
  std::vector<uint32_t> order_;  // entry indices sorted by their bounds' minimum on axis_
  int axis_ = -1;
  std::vector<Swept> swept_;      // every entry, in order_
  std::vector<uint32_t> bodied_;  // positions in swept_ of entries with a rigid body
  std::vector<uint32_t> large_;   // positions in swept_ of entries too long for the window
  std::vector<Pair> pairs_;       // touching, sorted by key
  std::vector<Pair> next_;
  std::vector<Event> events_;
  std::vector<Ref<Component>> receivers_;
  uint32_t nextRegistration_ = 1;
  uint64_t syncedChanges_ = ~uint64_t{0};  // Transform::ChangeCount() at the last Sync
  uint64_t syncedHierarchy_ = ~uint64_t{0};  // Transform::HierarchyChangeCount() likewise
  bool stepping_ = false;
};

}  // namespace Platform
