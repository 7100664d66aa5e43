// The physics step: world poses, the sort-and-sweep broadphase, exact overlap tests,
// the enter/leave diff of touching pairs and its notifications; and ray casts.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/app/Log.h"
#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace Platform {
namespace {

uint64_t PairKey(uint32_t a, uint32_t b) {
  return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a;
}

}  // namespace

PhysicsWorld& PhysicsWorld::Current() {
  return Of(Runtime::Current());
}
PhysicsWorld& PhysicsWorld::Of(Runtime& runtime) {
  return runtime.Service<PhysicsWorld>();
}
PhysicsWorld* PhysicsWorld::Find(Runtime& runtime) {
  return runtime.FindService<PhysicsWorld>();
}

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(runtime) {
  runtime_.AddSystem(FramePhase::Physics, this, SystemOrder::PhysicsWorld);
  ++liveWorlds_;
  ++epoch_;
}

PhysicsWorld::~PhysicsWorld() {
  for (Entry& e : entries_) e.collider->slot_ = -1;
  --liveWorlds_;
  ++epoch_;
  // Only a live runtime still lists this system; a dying one is no longer current.
  if (Runtime::TryCurrent() == &runtime_) runtime_.RemoveSystem(this);
}

// ---------------------------------------------------------------------------------
// Membership

void PhysicsWorld::List(std::vector<uint32_t>& list, Slot slot, uint32_t index) {
  Entry& e = entries_[index];
  if (e.*slot >= 0) return;
  e.*slot = static_cast<int32_t>(list.size());
  list.push_back(index);
}

void PhysicsWorld::Unlist(std::vector<uint32_t>& list, Slot slot, uint32_t index) {
  Entry& e = entries_[index];
  if (e.*slot < 0) return;
  const size_t at = static_cast<size_t>(e.*slot);
  const uint32_t moved = list.back();
  list[at] = moved;
  entries_[moved].*slot = static_cast<int32_t>(at);
  list.pop_back();
  e.*slot = -1;
}

void PhysicsWorld::MarkPending(uint32_t index) { List(pending_, &Entry::pending, index); }

void PhysicsWorld::Add(Collider& collider) {
  if (collider.slot_ >= 0) return;
  const uint32_t index = static_cast<uint32_t>(entries_.size());
  collider.slot_ = static_cast<int32_t>(index);
  collider.registration_ = nextRegistration_++;
  if (nextRegistration_ == 0) nextRegistration_ = 1;
  Entry e;
  e.collider = &collider;
  e.id = collider.registration_;
  entries_.push_back(e);
  probes_.emplace_back();
  SyncEntry(index);
}

void PhysicsWorld::Remove(Collider& collider) {
  if (collider.slot_ < 0) return;
  const uint32_t index = static_cast<uint32_t>(collider.slot_);
  const uint32_t last = static_cast<uint32_t>(entries_.size() - 1);
  Entry& gone = entries_[index];
  // Its contacts end here, silently.
  if (gone.touching > 0) {
    std::erase_if(pairs_, [&](const Pair& p) {
      if (p.a != &collider && p.b != &collider) return false;
      Collider* other = p.a == &collider ? p.b : p.a;
      --entries_[static_cast<size_t>(other->slot_)].touching;
      return true;
    });
  }
  collider.slot_ = -1;
  Unlist(pending_, &Entry::pending, index);
  Unlist(changed_, &Entry::changed, index);
  Unlist(loose_, &Entry::loose, index);
  Unlist(fresh_, &Entry::fresh, index);
  if (gone.leaf >= 0) {
    if (runtime_.inBulkChange()) {
      // Out of the hierarchy with the rest of the teardown; nothing reads it before.
      dropped_.push_back(gone.leaf);
      runtime_.SettleAfterBulkChange(*this);
    } else {
      tree_.Remove(gone.leaf);
    }
  }
  lengthSum_ -= gone.length;
  if (index != last) {
    // The last entry fills the hole, and everything that names it by index follows.
    entries_[index] = entries_[last];
    probes_[index] = probes_[last];
    Entry& e = entries_[index];
    e.collider->slot_ = static_cast<int32_t>(index);
    if (e.leaf >= 0) tree_.SetItem(e.leaf, index);
    if (e.pending >= 0) pending_[static_cast<size_t>(e.pending)] = index;
    if (e.changed >= 0) changed_[static_cast<size_t>(e.changed)] = index;
    if (e.loose >= 0) loose_[static_cast<size_t>(e.loose)] = index;
    if (e.fresh >= 0) fresh_[static_cast<size_t>(e.fresh)] = index;
  }
  entries_.pop_back();
  probes_.pop_back();
}

void PhysicsWorld::BodiesChanged(SceneObject& root) {
  // A walk of the subtree rather than a list of its colliders: nothing to allocate.
  for (const auto& component : root.components())
    if (auto* c = ComponentCast<Collider>(component.get()); c && c->slot_ >= 0) {
      entries_[static_cast<size_t>(c->slot_)].bodyStale = true;
      MarkPending(static_cast<uint32_t>(c->slot_));
    }
  for (const auto& child : root.children()) BodiesChanged(*child);
}

bool PhysicsWorld::AreTouching(const Collider& a, const Collider& b) const {
  if (a.slot_ < 0 || b.slot_ < 0) return false;
  uint64_t key = PairKey(a.registration_, b.registration_);
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                             [](const Pair& p, uint64_t k) { return p.key < k; });
  return it != pairs_.end() && it->key == key;
}

// ---------------------------------------------------------------------------------
// Poses

void PhysicsWorld::SyncEntry(uint32_t index) {
  Entry& e = entries_[index];
  Collider& c = *e.collider;
  const SceneObject* object = &c.sceneObject();
  const Transform& own = object->transform();
  const bool isBox = c.shape() == ColliderShape::Box;
  const Vector3 extent = isBox ? static_cast<const BoxCollider&>(c).size()
                               : Vector3(static_cast<const SphereCollider&>(c).radius(), 0, 0);
  // A changed trigger flag changes the entry's pairs, not its volume.
  if (e.trigger != c.isTrigger()) List(changed_, &Entry::changed, index);
  e.trigger = c.isTrigger();
  e.layer = object->layer();
  const SceneObject* parent = object->parent();
  // Most colliders did not move since their volume was built: no transform up the chain
  // was changed since (their stamps), the chain is the same objects (re-parenting can
  // also change the rigid body) and the collider's fields are the ones it was built from.
  if (e.cached && !e.bodyStale && e.center == c.center() && e.extent == extent &&
      e.volume.box == isBox) {
    bool touched = own.changeStamp() > e.stamp;
    uint64_t chain = reinterpret_cast<uintptr_t>(object);
    for (const SceneObject* p = parent; p && !touched; p = p->parent()) {
      touched = p->transform().changeStamp() > e.stamp;
      chain = chain * 0x9E3779B97F4A7C15ull ^ reinterpret_cast<uintptr_t>(p);
    }
    if (!touched && chain == e.chain) {
      Probe& probe = probes_[index];
      probe.layerBit = 1u << (e.layer & 31);
      probe.trigger = e.trigger ? 1u : 0u;
      return;
    }
  }
  // One walk up the hierarchy gives the world pose, the lossy scale and a signature of
  // the chain of parents (to notice re-parenting, which can change the rigid body).
  Vector3 position = own.localPosition();
  Quaternion rotation = own.localRotation();
  Vector3 scale = own.localScale();
  uint64_t chain = reinterpret_cast<uintptr_t>(object);
  for (const SceneObject* p = parent; p; p = p->parent()) {
    const Transform& t = p->transform();
    position = t.localPosition() + t.localRotation() * (t.localScale() * position);
    rotation = t.localRotation() * rotation;
    scale = t.localScale() * scale;
    chain = chain * 0x9E3779B97F4A7C15ull ^ reinterpret_cast<uintptr_t>(p);
  }
  const bool wasCached = e.cached;
  e.cached = true;
  e.stamp = Transform::ChangeCount();
  e.center = c.center();
  e.extent = extent;
  Shapes::Volume& v = e.volume;
  v.center = position + rotation * (scale * c.center());
  if (isBox) {
    v.box = true;
    v.half = glm::abs(scale * extent) * 0.5f;
    const glm::mat3 m = glm::mat3_cast(rotation);
    v.axis[0] = m[0];
    v.axis[1] = m[1];
    v.axis[2] = m[2];
    e.aligned = m == glm::mat3(1.0f);
  } else {
    e.aligned = false;
    const Vector3 s = glm::abs(scale);
    v.box = false;
    v.radius = std::abs(extent.x) * std::max({s.x, s.y, s.z});
  }
  Shapes::UpdateBounds(v);
  const Vector3 side = v.aabbMax - v.aabbMin;
  lengthSum_ -= e.length;
  e.finite = std::isfinite(v.aabbMin.x) && std::isfinite(v.aabbMin.y) &&
             std::isfinite(v.aabbMin.z) && std::isfinite(v.aabbMax.x) &&
             std::isfinite(v.aabbMax.y) && std::isfinite(v.aabbMax.z) && side.x >= 0 &&
             side.y >= 0 && side.z >= 0 && std::isfinite(side.x) && std::isfinite(side.y) &&
             std::isfinite(side.z);
  e.length = e.finite ? std::max({side.x, side.y, side.z}) : 0;
  lengthSum_ += e.length;
  probes_[index] = {v.aabbMin, 1u << (e.layer & 31), v.aabbMax, e.trigger ? 1u : 0u};
  Place(index, wasCached);
  List(changed_, &Entry::changed, index);
  if (e.chain != chain || e.bodyStale) {
    e.chain = chain;
    e.bodyStale = false;
    e.body = c.attachedRigidbody();
  }
}

bool PhysicsWorld::IsLong(float length) const {
  const double mean = entries_.empty() ? 0 : lengthSum_ / static_cast<double>(entries_.size());
  return length > 8 * mean + 1;
}

void PhysicsWorld::Place(uint32_t index, bool moving) {
  Entry& e = entries_[index];
  const Vector3 lo = e.volume.aabbMin, hi = e.volume.aabbMax;
  if (!e.finite || IsLong(e.length)) {
    if (e.leaf >= 0) tree_.Remove(e.leaf);
    e.leaf = -1;
    Unlist(fresh_, &Entry::fresh, index);
    List(loose_, &Entry::loose, index);
    return;
  }
  Unlist(loose_, &Entry::loose, index);
  if (e.leaf < 0) {
    // A new collider's leaf holds its bounds exactly: most never move. In a bulk change
    // (a copy coming alive) the new leaves are built into the hierarchy together.
    e.moved = false;
    if (runtime_.inBulkChange()) {
      List(fresh_, &Entry::fresh, index);
      runtime_.SettleAfterBulkChange(*this);
    } else {
      Unlist(fresh_, &Entry::fresh, index);
      e.leaf = tree_.Insert(lo, hi, index);
    }
    return;
  }
  const AabbTree::Node& n = tree_.node(e.leaf);
  const bool inside = n.min.x <= lo.x && n.min.y <= lo.y && n.min.z <= lo.z && n.max.x >= hi.x &&
                      n.max.y >= hi.y && n.max.z >= hi.z;
  if (inside && (e.moved || !moving)) return;
  if (!moving) {
    tree_.Move(e.leaf, lo, hi);
    return;
  }
  // A collider that moves gets room to move in (a quarter of its size and a little), and
  // more ahead of where it went, so that its leaf is moved now and then, not every step.
  const Vector3 step = (lo + hi) * 0.5f - (n.min + n.max) * 0.5f;
  const Vector3 room = (hi - lo) * 0.25f + Vector3(0.05f);
  Vector3 fatLo = lo - room, fatHi = hi + room;
  for (int i = 0; i < 3; ++i) {
    if (!e.moved) break;
    const float ahead = std::min(std::abs(step[i]) * 2, 4 * room[i] + 1);
    if (step[i] < 0) fatLo[i] -= ahead;
    if (step[i] > 0) fatHi[i] += ahead;
  }
  e.moved = true;
  tree_.Move(e.leaf, fatLo, fatHi);
}

void PhysicsWorld::Settle() { SettleTree(); }

void PhysicsWorld::SettleTree() {
  if (!dropped_.empty()) {
    tree_.RemoveMany(dropped_);
    dropped_.clear();
  }
  if (fresh_.empty()) return;
  // Many at once lead to a rebuild of the tree, a few go in one by one (AabbTree decides).
  newLeaves_.clear();
  for (uint32_t index : fresh_) {
    const Entry& e = entries_[index];
    newLeaves_.push_back({e.volume.aabbMin, e.volume.aabbMax, index});
  }
  tree_.InsertMany(newLeaves_, newNodes_);
  for (size_t i = 0; i < fresh_.size(); ++i) {
    Entry& e = entries_[fresh_[i]];
    e.fresh = -1;
    e.leaf = newNodes_[i];
  }
  fresh_.clear();
}

void PhysicsWorld::ReadyTree() {
  SettleTree();
  tree_.Optimize();  // after a batch of inserts and removals, built again from the top
}

void PhysicsWorld::MarkSubtree(SceneObject& object) {
  for (const auto& component : object.components())
    if (auto* c = ComponentCast<Collider>(component.get()); c && c->slot_ >= 0) {
      const auto slot = static_cast<size_t>(c->slot_);
      if (slot < entries_.size() && entries_[slot].collider == c)
        MarkPending(static_cast<uint32_t>(slot));
    }
  for (const auto& child : object.children()) MarkSubtree(*child);
}

void PhysicsWorld::Sync() {
  const bool trusted = liveWorlds_ == 1 && syncedEpoch_ == epoch_;
  if (trusted && pending_.empty() && Transform::ChangeCount() == syncedChanges_) return;
  Transform::TakeJournal(journal_);
  if (trusted) {
    for (Transform* t : journal_) MarkSubtree(t->sceneObject());
  } else {
    for (uint32_t i = 0; i < entries_.size(); ++i) MarkPending(i);
  }
  journal_.clear();
  // Syncing an entry lists nothing new as pending, so this walk sees the list settle.
  for (uint32_t index : pending_) {
    entries_[index].pending = -1;
    SyncEntry(index);
  }
  pending_.clear();
  // What counts as long follows the mean length; when that has changed much (a level came
  // or went), every entry is placed again.
  const float mean = entries_.empty() ? 0 : static_cast<float>(lengthSum_ / static_cast<double>(entries_.size()));
  if (mean > 2 * placedMean_ || mean < 0.5f * placedMean_) {
    placedMean_ = mean;
    for (uint32_t i = 0; i < entries_.size(); ++i) Place(i, entries_[i].moved);
  }
  syncedChanges_ = Transform::ChangeCount();
  syncedHierarchy_ = Transform::HierarchyChangeCount();
  syncedEpoch_ = epoch_;
}

Rigidbody* PhysicsWorld::BodyOf(const Collider& c) const {
  // The entry's body is current unless a body came or went below (bodyStale) or a parent
  // changed since the last sync; then the hierarchy is asked again.
  if (c.slot_ >= 0 && Transform::HierarchyChangeCount() == syncedHierarchy_) {
    const Entry& e = entries_[static_cast<size_t>(c.slot_)];
    if (!e.bodyStale) return e.body;
  }
  return c.attachedRigidbody();
}

// ---------------------------------------------------------------------------------
// The step

void PhysicsWorld::Step(FramePhase phase) {
  if (phase == FramePhase::Physics) Simulate();
}

void PhysicsWorld::Simulate() {
  if (stepping_) return;  // asked from a notification handler: the current step goes on
  stepping_ = true;
  Sync();
  ReadyTree();
  events_.clear();
  UpdatePairs();
  // Handlers may enable, disable or destroy colliders; each event checks that both of
  // its colliders are still the ones it was computed for.
  std::vector<Event> events;
  events.swap(events_);
  for (const Event& event : events) Deliver(event);
  events.clear();
  if (events_.empty()) events_.swap(events);  // keep the capacity
  stepping_ = false;
}

void PhysicsWorld::UpdatePairs() {
  if (changed_.empty()) return;
  // The pairs of a changed entry: its neighbours in the hierarchy (and the loose ones),
  // each pair of two changed entries found once, from the lower index.
  found_.clear();
  for (uint32_t d : changed_) {
    const Probe& p = probes_[d];
    auto meet = [&](uint32_t other) {
      if (other == d || (entries_[other].changed >= 0 && other < d)) return;
      Consider(d, other);
    };
    if (entries_[d].finite) {
      tree_.Query(p.min, p.max, meet);
      for (uint32_t other : loose_) meet(other);
    } else {
      for (uint32_t other = 0; other < entries_.size(); ++other) meet(other);
    }
  }
  std::sort(found_.begin(), found_.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });
  // The touching pairs of changed entries, as they were; the others stand unchanged.
  auto changed = [this](const Pair& p) {
    return entries_[static_cast<size_t>(p.a->slot_)].changed >= 0 ||
           entries_[static_cast<size_t>(p.b->slot_)].changed >= 0;
  };
  kept_.clear();
  old_.clear();
  for (const Pair& p : pairs_) (changed(p) ? old_ : kept_).push_back(p);
  auto touch = [this](const Pair& p, int by) {
    entries_[static_cast<size_t>(p.a->slot_)].touching += static_cast<uint32_t>(by);
    entries_[static_cast<size_t>(p.b->slot_)].touching += static_cast<uint32_t>(by);
  };
  for (const Pair& p : old_) touch(p, -1);
  for (const Pair& p : found_) touch(p, 1);
  // Leaves first, then enters, each in pair order, so a run is repeatable.
  size_t i = 0, j = 0;
  while (i < old_.size()) {
    if (j == found_.size() || old_[i].key < found_[j].key) {
      events_.push_back({old_[i++], false});
    } else if (found_[j].key < old_[i].key) {
      ++j;
    } else {
      ++i;
      ++j;
    }
  }
  i = j = 0;
  while (j < found_.size()) {
    if (i < old_.size() && old_[i].key < found_[j].key) {
      ++i;
    } else if (i < old_.size() && old_[i].key == found_[j].key) {
      ++i;
      ++j;
    } else {
      events_.push_back({found_[j++], true});
    }
  }
  pairs_.clear();
  std::merge(kept_.begin(), kept_.end(), found_.begin(), found_.end(), std::back_inserter(pairs_),
             [](const Pair& a, const Pair& b) { return a.key < b.key; });
  for (uint32_t d : changed_) entries_[d].changed = -1;
  changed_.clear();
}

void PhysicsWorld::Consider(uint32_t ia, uint32_t ib) {
  const Entry& ea = entries_[ia];
  const Entry& eb = entries_[ib];
  // A pair needs a rigid body on one side and a trigger on one side; parts of one body
  // never touch each other.
  if ((!ea.body && !eb.body) || (!ea.trigger && !eb.trigger)) return;
  if (ea.body && ea.body == eb.body) return;
  const Vector3 &amin = ea.volume.aabbMin, &amax = ea.volume.aabbMax;
  const Vector3 &bmin = eb.volume.aabbMin, &bmax = eb.volume.aabbMax;
  if (amin.x > bmax.x || bmin.x > amax.x || amin.y > bmax.y || bmin.y > amax.y ||
      amin.z > bmax.z || bmin.z > amax.z)
    return;
  // Two boxes along the world axes overlap exactly when their bounds do (tested above);
  // the separating-axis test would only agree.
  if (!(ea.aligned && eb.aligned) && !Shapes::Overlap(ea.volume, eb.volume)) return;
  // The older collider is told first, whichever side found the pair.
  if (ea.id < eb.id) {
    found_.push_back({PairKey(ea.id, eb.id), ea.collider, eb.collider, ea.id, eb.id});
  } else {
    found_.push_back({PairKey(ea.id, eb.id), eb.collider, ea.collider, eb.id, ea.id});
  }
}

void PhysicsWorld::Deliver(const Event& event) {
  Collider* a = event.pair.a;
  Collider* b = event.pair.b;
  auto current = [](Collider* c, uint32_t id) {
    return IsAlive(c) && c->slot_ >= 0 && c->registration_ == id;
  };
  if (!current(a, event.pair.idA) || !current(b, event.pair.idB)) return;
  // Both sides hear of it: the collider's own object, and its rigid body's object when
  // the body sits higher up.
  for (int side = 0; side < 2; ++side) {
    Collider* self = side == 0 ? a : b;
    Collider* other = side == 0 ? b : a;
    if (!IsAlive(self) || !IsAlive(other)) return;
    SceneObject& object = self->sceneObject();
    Rigidbody* body = BodyOf(*self);
    Notify(object, *other, event.enter);
    if (body && IsAlive(body) && IsAlive(other) && &body->sceneObject() != &object)
      Notify(body->sceneObject(), *other, event.enter);
  }
}

void PhysicsWorld::Notify(SceneObject& object, Collider& other, bool enter) {
  if (!IsAlive(&object)) return;
  // Copied first: a handler may add or remove components of this object.
  std::vector<Ref<Component>> receivers;
  receivers.swap(receivers_);
  receivers.clear();
  for (const auto& c : object.components()) receivers.emplace_back(c.get());
  for (const Ref<Component>& ref : receivers) {
    Component* c = ref.get();
    // Trigger contacts reach disabled components too, so that one can enable itself.
    if (!c || !c->wasCreated() || !IsAlive(&other)) continue;
    try {
      if (enter) {
        c->OnTriggerEnter(other);
      } else {
        c->OnTriggerExit(other);
      }
    } catch (...) {
      ReportException(enter ? "OnTriggerEnter" : "OnTriggerExit", c->name(),
                      std::current_exception());
    }
  }
  receivers.clear();
  if (receivers_.empty()) receivers_.swap(receivers);
}

// ---------------------------------------------------------------------------------
// Ray casts

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, int layerMask,
                                                QueryTriggers triggers) {
  auto finite = [](const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
  };
  float length = glm::length(direction);
  if (!finite(origin) || !finite(direction) || !(length > 1e-12f)) {
    Log::Error(
        "Failed to cast a ray: the origin and the direction must be finite and the "
        "direction not zero.");
    return std::nullopt;
  }
  if (std::isnan(maxDistance) || maxDistance < 0) return std::nullopt;
  const Vector3 dir = direction / length;
  // Poses may have changed since the last step; a query sees the scene as it is now.
  Sync();
  ReadyTree();
  // The box the ray sweeps within maxDistance (unbounded along the axes it moves on when
  // the distance is): only entries whose bounds meet it are tested further.
  Vector3 sweepMin, sweepMax;
  for (int i = 0; i < 3; ++i) {
    const float end = dir[i] == 0 ? origin[i] : origin[i] + dir[i] * maxDistance;
    sweepMin[i] = std::min(origin[i], end);
    sweepMax[i] = std::max(origin[i], end);
  }
  const uint32_t layers = static_cast<uint32_t>(layerMask);
  const uint32_t skipTriggers = triggers == QueryTriggers::Ignore ? 1u : 0u;
  std::optional<RaycastHit> best;
  uint32_t bestEntry = 0;
  const Vector3 inv(1 / dir.x, 1 / dir.y, 1 / dir.z);
  // The nearest hit wins and, of equally near ones, the entry listed first.
  auto test = [&](uint32_t k) {
    const Probe& p = probes_[k];
    // One branch for the cheap filters: the layer, triggers, and the swept box.
    const bool near = ((p.layerBit & layers) != 0) & ((p.trigger & skipTriggers) == 0) &
                      (p.min.x <= sweepMax.x) & (p.max.x >= sweepMin.x) & (p.min.y <= sweepMax.y) &
                      (p.max.y >= sweepMin.y) & (p.min.z <= sweepMax.z) & (p.max.z >= sweepMin.z);
    if (!near) return;
    const float reach = best ? best->distance : maxDistance;
    const Entry& e = entries_[k];
    auto hit = Shapes::Raycast(e.volume, origin, dir, reach);
    if (!hit) return;
    if (best &&
        (hit->distance > best->distance || (hit->distance == best->distance && k >= bestEntry)))
      return;
    best = RaycastHit{origin + dir * hit->distance, hit->normal, hit->distance, e.collider};
    bestEntry = k;
  };
  // The long ones first (floors, walls): a hit on one shortens the walk of the tree.
  for (uint32_t k : loose_) test(k);
  float reach = best ? best->distance : maxDistance;
  tree_.Ray(origin, dir, inv, reach, [&](uint32_t k) {
    test(k);
    if (best) reach = best->distance;
  });
  return best;
}

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction,
                                           float maxDistance, int layerMask,
                                           QueryTriggers triggers) {
  return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, layerMask, triggers);
}

}  // namespace Platform
