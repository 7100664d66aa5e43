// PhysicsWorld: one runtime's colliders, stepped once per frame in the physics phase.
// The colliders' bounds live in a bounding-volume hierarchy kept up to date one collider
// at a time: what changed is learnt from the transforms' change journal (a collider's own
// fields change through setters that stamp its transform), so a step or a query looks at
// what moved, never at every collider. A step finds the pairs of the colliders that
// changed, updates the list of touching pairs and reports the pairs that begin or end
// touching as trigger enter and leave notifications. It also answers ray casts.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/app/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/AabbTree.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Shapes.h"

namespace Platform {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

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
  // The end of a bulk change of the hierarchy (see Runtime::SettleAfterBulkChange): the
  // colliders it added or removed go into or out of the hierarchy together.
  void Settle() override;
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
    // Its leaf in the hierarchy; none for the loose ones (in loose_): colliders far longer
    // than the others (floors, walls: in a hierarchy they would widen the boxes above
    // them) and those whose bounds are not finite.
    int32_t leaf = -1;
    float length = 0;  // the longest side of its bounds (0 when not finite), in lengthSum_
    bool finite = false;  // its bounds are finite numbers
    bool moved = false;       // its leaf has grown bounds for moving (see Place)
    int32_t pending = -1;     // index in pending_ (to be synced), -1 when not listed
    int32_t changed = -1;     // index in changed_ (pairs to find again), -1 when not listed
    int32_t loose = -1;       // index in loose_, -1 when not listed
    int32_t fresh = -1;       // index in fresh_ (its leaf is due), -1 when not listed
    uint32_t touching = 0;    // pairs in pairs_ it is part of
  };
  // What a ray cast reads of each entry, kept beside entries_ (same index) and packed:
  // the bounds with the filters.
  struct Probe {
    Vector3 min;
    uint32_t layerBit;  // 1 << layer
    Vector3 max;
    uint32_t trigger;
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
  using Slot = int32_t Entry::*;

  // Brings every changed entry up to date: those below the transforms of the journal
  // (or all of them when the journal cannot be trusted) and those listed as pending.
  void Sync();
  void SyncEntry(uint32_t index);
  // Puts the entry's bounds into the hierarchy.
  void Place(uint32_t index, bool moving);
  // Puts the leaves due (fresh_) into the hierarchy and takes those of removed entries
  // (dropped_) out; every reader of the hierarchy calls it first.
  void SettleTree();
  // Settled, then built again from the top if a batch of edits calls for it: what a
  // query or a step reads.
  void ReadyTree();
  // Whether a collider is long enough to stay out of the hierarchy.
  bool IsLong(float length) const;
  void MarkPending(uint32_t index);
  void MarkSubtree(SceneObject& object);
  void List(std::vector<uint32_t>& list, Slot slot, uint32_t index);
  void Unlist(std::vector<uint32_t>& list, Slot slot, uint32_t index);
  // The touching pairs of the changed entries, found again; the rest stand.
  void UpdatePairs();
  void Consider(uint32_t a, uint32_t b);
  Rigidbody* BodyOf(const Collider& collider) const;
  void Deliver(const Event& event);
  void Notify(SceneObject& object, Collider& other, bool enter);

  Runtime& runtime_;
  std::vector<Entry> entries_;
  std::vector<Probe> probes_;  // one per entry
  AabbTree tree_;               // items: entry indices
  std::vector<uint32_t> pending_;  // entries to sync before the next query or step
  std::vector<uint32_t> changed_;  // entries synced since the last step's pairs
  std::vector<uint32_t> loose_;    // entries outside the hierarchy
  // During a bulk change: entries whose leaf is due, and the leaves of removed entries.
  std::vector<uint32_t> fresh_;
  std::vector<int32_t> dropped_;
  std::vector<AabbTree::NewLeaf> newLeaves_;
  std::vector<int32_t> newNodes_;
  double lengthSum_ = 0;           // of the entries' `length`
  float placedMean_ = 0;           // the mean length when the entries were last placed
  std::vector<Transform*> journal_;
  std::vector<Pair> pairs_;  // touching, sorted by key
  std::vector<Pair> found_, kept_, old_;
  std::vector<Event> events_;
  std::vector<Ref<Component>> receivers_;
  uint32_t nextRegistration_ = 1;
  uint64_t syncedChanges_ = ~uint64_t{0};    // Transform::ChangeCount() at the last Sync
  uint64_t syncedHierarchy_ = ~uint64_t{0};  // Transform::HierarchyChangeCount() likewise
  // The journal has one reader: with more than one world alive, or when worlds came or
  // went since this one last read it, a sync looks at every entry (and reads it empty).
  uint64_t syncedEpoch_ = ~uint64_t{0};
  static inline int liveWorlds_ = 0;
  static inline uint64_t epoch_ = 0;
  bool stepping_ = false;
};

}  // namespace Platform
