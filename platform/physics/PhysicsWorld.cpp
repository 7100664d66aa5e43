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
}

PhysicsWorld::~PhysicsWorld() {
  for (Entry& e : entries_) e.collider->slot_ = -1;
  // Only a live runtime still lists this system; a dying one is no longer current.
  if (Runtime::TryCurrent() == &runtime_) runtime_.RemoveSystem(this);
}

// ---------------------------------------------------------------------------------
// Membership

void PhysicsWorld::Add(Collider& collider) {
  if (collider.slot_ >= 0) return;
  collider.slot_ = static_cast<int32_t>(entries_.size());
  collider.registration_ = nextRegistration_++;
  if (nextRegistration_ == 0) nextRegistration_ = 1;
  Entry e;
  e.collider = &collider;
  e.id = collider.registration_;
  entries_.push_back(e);
  probes_.emplace_back();
  built_.emplace_back();
  rays_.stale = true;
  SyncEntry(entries_.back());
  order_.push_back(static_cast<uint32_t>(entries_.size() - 1));
  axis_ = -1;  // re-sorted from scratch at the next step
  rays_.stale = true;
}

void PhysicsWorld::Remove(Collider& collider) {
  if (collider.slot_ < 0) return;
  const uint32_t index = static_cast<uint32_t>(collider.slot_);
  const uint32_t last = static_cast<uint32_t>(entries_.size() - 1);
  collider.slot_ = -1;
  // Its contacts end here, silently.
  std::erase_if(pairs_, [&](const Pair& p) { return p.a == &collider || p.b == &collider; });
  if (index != last) {
    entries_[index] = entries_[last];
    probes_[index] = probes_[last];
    built_[index] = built_[last];
    entries_[index].collider->slot_ = static_cast<int32_t>(index);
  }
  entries_.pop_back();
  probes_.pop_back();
  built_.pop_back();
  rays_.stale = true;
  std::erase(order_, index);
  if (index != last) std::replace(order_.begin(), order_.end(), last, index);
}

void PhysicsWorld::BodiesChanged(SceneObject& root) {
  // A walk of the subtree rather than a list of its colliders: nothing to allocate.
  for (const auto& component : root.components())
    if (auto* c = ComponentCast<Collider>(component.get()); c && c->slot_ >= 0)
      entries_[static_cast<size_t>(c->slot_)].bodyStale = true;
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

void PhysicsWorld::SyncEntry(Entry& e) {
  Collider& c = *e.collider;
  const SceneObject* object = &c.sceneObject();
  const Transform& own = object->transform();
  const bool isBox = c.shape() == ColliderShape::Box;
  const Vector3 extent = isBox ? static_cast<const BoxCollider&>(c).size
                               : Vector3(static_cast<const SphereCollider&>(c).radius, 0, 0);
  e.trigger = c.isTrigger;
  e.layer = object->layer();
  const SceneObject* parent = object->parent();
  const size_t index = static_cast<size_t>(&e - entries_.data());
  // Most colliders did not move since their volume was built: no transform up the chain
  // was changed since (their stamps), the chain is the same objects (re-parenting can
  // also change the rigid body) and the collider's fields are the ones it was built from.
  if (e.cached && !e.bodyStale && e.center == c.center && e.extent == extent &&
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
      built_[index].trigger = e.trigger;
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
  e.cached = true;
  e.stamp = Transform::ChangeCount();
  e.center = c.center;
  e.extent = extent;
  Shapes::Volume& v = e.volume;
  v.center = position + rotation * (scale * c.center);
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
  Probe& probe = probes_[index];
  // The index orders entries by their bounds: only a change of those makes it stale.
  if (probe.min != v.aabbMin || probe.max != v.aabbMax) rays_.stale = true;
  probe = {v.aabbMin, 1u << (e.layer & 31), v.aabbMax, e.trigger ? 1u : 0u};
  const void* extentField = isBox
                                ? static_cast<const void*>(&static_cast<const BoxCollider&>(c).size)
                                : &static_cast<const SphereCollider&>(c).radius;
  built_[index] = {&c, extentField, c.center, extent, e.trigger, isBox};
  if (e.chain != chain || e.bodyStale) {
    e.chain = chain;
    e.bodyStale = false;
    e.body = c.attachedRigidbody();
  }
}

void PhysicsWorld::Sync() {
  for (Entry& e : entries_) SyncEntry(e);
  syncedChanges_ = Transform::ChangeCount();
  syncedHierarchy_ = Transform::HierarchyChangeCount();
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

bool PhysicsWorld::FieldsChanged(const Built& b) {
  // A collider's shape is its class, fixed for its life; the entry was built from it.
  const Collider& c = *b.collider;
  bool changed = c.isTrigger != b.trigger;
  changed |= std::memcmp(&c.center, &b.center, sizeof(Vector3)) != 0;
  if (b.box) return changed | (std::memcmp(b.extentField, &b.extent, sizeof(Vector3)) != 0);
  return changed | (std::memcmp(b.extentField, &b.extent.x, sizeof(float)) != 0);
}

void PhysicsWorld::BuildRayIndex() {
  RayIndex& r = rays_;
  r.stale = false;
  const size_t n = entries_.size();
  // The axis the bounds spread out most on; a change of axis sorts from scratch, else
  // the order of the last build is nearly right and an insertion sort mends it.
  int axis = 2;
  if (n > 1) {
    Vector3 lo(INFINITY), hi(-INFINITY);
    for (const Probe& p : probes_) {
      lo = glm::min(lo, p.min);
      hi = glm::max(hi, p.min);
    }
    const Vector3 spread = hi - lo;
    axis = spread.x >= spread.y ? (spread.x >= spread.z ? 0 : 2) : (spread.y >= spread.z ? 1 : 2);
    if (r.axis >= 0 && !(spread[axis] > 1.5f * spread[r.axis])) axis = r.axis;
  }
  const int a = axis;
  // A NaN minimum (a broken pose) sorts first and, its length being NaN too, is listed
  // with the long entries that every cast tests.
  auto key = [this, a](uint32_t index) {
    const float v = probes_[index].min[a];
    return std::isnan(v) ? -INFINITY : v;
  };
  if (r.axis != a) {
    r.order.resize(n);
    for (uint32_t i = 0; i < n; ++i) r.order[i] = i;
    std::sort(r.order.begin(), r.order.end(),
              [&](uint32_t x, uint32_t y) { return key(x) < key(y); });
  } else {
    // The last order listed every index below its count once. Removals moved the last
    // entry into the hole (an index past the end now), additions came at the end.
    const size_t listed = r.order.size();
    if (listed != n) {
      std::erase_if(r.order, [n](uint32_t index) { return index >= n; });
      for (size_t i = listed; i < n; ++i) r.order.push_back(static_cast<uint32_t>(i));
    }
    for (size_t k = 1; k < n; ++k) {
      const uint32_t v = r.order[k];
      const float kv = key(v);
      size_t m = k;
      while (m > 0 && key(r.order[m - 1]) > kv) {
        r.order[m] = r.order[m - 1];
        --m;
      }
      r.order[m] = v;
    }
  }
  r.axis = a;
  // Entries much longer than the others (floors, walls) would widen the window for every
  // cast; they are tested by every cast instead.
  float meanLength = 0;
  for (const Probe& p : probes_) meanLength += p.max[a] - p.min[a];
  meanLength = n ? meanLength / static_cast<float>(n) : 0;
  const float longest = 4 * meanLength + 1e-4f;
  r.window = 0;
  r.mins.resize(n);
  r.large.clear();
  for (size_t k = 0; k < n; ++k) {
    const Probe& p = probes_[r.order[k]];
    r.mins[k] = key(r.order[k]);
    const float length = p.max[a] - p.min[a];
    // NaN bounds compare false everywhere: such an entry is tested by every cast too.
    if (!(length <= longest)) {
      r.large.push_back(r.order[k]);
    } else {
      r.window = std::max(r.window, length);
    }
  }
  std::sort(r.large.begin(), r.large.end());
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
  next_.clear();
  Broadphase();
  std::sort(next_.begin(), next_.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });

  // Leaves first, then enters, each in pair order, so a run is repeatable.
  events_.clear();
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < next_.size()) {
    if (j == next_.size() || (i < pairs_.size() && pairs_[i].key < next_[j].key)) {
      events_.push_back({pairs_[i++], false});
    } else if (i == pairs_.size() || next_[j].key < pairs_[i].key) {
      ++j;
    } else {
      ++i;
      ++j;
    }
  }
  i = j = 0;
  while (j < next_.size()) {
    if (i < pairs_.size() && pairs_[i].key < next_[j].key) {
      ++i;
    } else if (i < pairs_.size() && pairs_[i].key == next_[j].key) {
      ++i;
      ++j;
    } else {
      events_.push_back({next_[j++], true});
    }
  }
  pairs_.swap(next_);

  // Handlers may enable, disable or destroy colliders; each event checks that both of
  // its colliders are still the ones it was computed for.
  std::vector<Event> events;
  events.swap(events_);
  for (const Event& event : events) Deliver(event);
  events.clear();
  if (events_.empty()) events_.swap(events);  // keep the capacity
  stepping_ = false;
}

void PhysicsWorld::Broadphase() {
  const size_t n = entries_.size();
  if (n < 2) return;
  // The sweep runs along the axis the colliders spread out most on; switching needs a
  // clear winner, so that a scene near the tie does not re-sort every frame.
  Vector3 mean(0), meanSq(0);
  for (const Entry& e : entries_) {
    Vector3 c = (e.volume.aabbMin + e.volume.aabbMax) * 0.5f;
    mean += c;
    meanSq += c * c;
  }
  mean /= static_cast<float>(n);
  Vector3 variance = meanSq / static_cast<float>(n) - mean * mean;
  int best = variance.x >= variance.y ? (variance.x >= variance.z ? 0 : 2)
                                      : (variance.y >= variance.z ? 1 : 2);
  const bool resort = axis_ < 0 || variance[best] > 1.5f * variance[axis_];
  if (resort) axis_ = best;
  const int a = axis_;
  auto key = [this, a](uint32_t index) { return entries_[index].volume.aabbMin[a]; };
  if (resort) {
    std::sort(order_.begin(), order_.end(),
              [&](uint32_t x, uint32_t y) { return key(x) < key(y); });
  } else {
    // Nearly sorted from the last step: insertion sort moves only what moved.
    for (size_t k = 1; k < n; ++k) {
      uint32_t v = order_[k];
      float kv = key(v);
      size_t m = k;
      while (m > 0 && key(order_[m - 1]) > kv) {
        order_[m] = order_[m - 1];
        --m;
      }
      order_[m] = v;
    }
  }

  swept_.clear();
  for (uint32_t p = 0; p < n; ++p) {
    const Entry& e = entries_[order_[p]];
    swept_.push_back({e.volume.aabbMin, e.volume.aabbMax, order_[p], e.id, e.body, e.trigger});
  }

  // Sort and sweep: each entry meets the ones after it in order whose minimum lies within
  // its own extent on the axis, so every pair that overlaps there is looked at once. A pair
  // needs a rigid body on one side and a trigger on one side.
  for (size_t i = 0; i < n; ++i) {
    const Swept& A = swept_[i];
    const float hi = A.max[a];
    for (size_t j = i + 1; j < n; ++j) {
      const Swept& B = swept_[j];
      if (B.min[a] > hi) break;
      if ((!A.body && !B.body) || (!A.trigger && !B.trigger)) continue;
      Consider(A, B);
    }
  }
}

void PhysicsWorld::Consider(const Swept& a, const Swept& b) {
  if (!a.trigger && !b.trigger) return;
  if (a.body && a.body == b.body) return;  // parts of one body never touch each other
  if (a.min.x > b.max.x || b.min.x > a.max.x || a.min.y > b.max.y || b.min.y > a.max.y ||
      a.min.z > b.max.z || b.min.z > a.max.z)
    return;
  const Entry& ea = entries_[a.entry];
  const Entry& eb = entries_[b.entry];
  // Two boxes along the world axes overlap exactly when their bounds do (tested above);
  // the separating-axis test would only agree.
  if (!(ea.aligned && eb.aligned) && !Shapes::Overlap(ea.volume, eb.volume)) return;
  // The older collider is told first, whichever side found the pair.
  if (ea.id < eb.id) {
    next_.push_back({PairKey(ea.id, eb.id), ea.collider, eb.collider, ea.id, eb.id});
  } else {
    next_.push_back({PairKey(ea.id, eb.id), eb.collider, ea.collider, eb.id, ea.id});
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
  // Every pose, parent or layer change counts in the transforms' change count, so an
  // unchanged count leaves only the colliders' own fields to look at.
  const bool moved = Transform::ChangeCount() != syncedChanges_;
  const size_t n = entries_.size();
  if (moved) {
    Sync();
  } else {
    for (size_t i = 0; i < n; ++i)
      if (FieldsChanged(built_[i])) [[unlikely]]
        SyncEntry(entries_[i]);
  }
  // The box the ray sweeps within maxDistance (unbounded along the axes it moves on when
  // the distance is): only entries whose bounds meet it are tested further.
  Vector3 sweepMin, sweepMax;
  for (int i = 0; i < 3; ++i) {
    const float end = dir[i] == 0 ? origin[i] : origin[i] + dir[i] * maxDistance;
    sweepMin[i] = std::min(origin[i], end);
    sweepMax[i] = std::max(origin[i], end);
  }
  if (rays_.stale) BuildRayIndex();
  // The candidates, in the index's order: the nearest hit wins and, of equally near ones,
  // the entry listed first, as a pass over the entries in order would find.
  candidates_.clear();
  {
    const RayIndex& r = rays_;
    const int a = r.axis;
    const float lo = sweepMin[a] - r.window, hi = sweepMax[a];
    size_t k =
        static_cast<size_t>(std::lower_bound(r.mins.begin(), r.mins.end(), lo) - r.mins.begin());
    for (; k < r.mins.size() && r.mins[k] <= hi; ++k) candidates_.push_back(r.order[k]);
    candidates_.insert(candidates_.end(), r.large.begin(), r.large.end());
  }
  const uint32_t layers = static_cast<uint32_t>(layerMask);
  const uint32_t skipTriggers = triggers == QueryTriggers::Ignore ? 1u : 0u;
  std::optional<RaycastHit> best;
  uint32_t bestEntry = 0;
  const Vector3 inv(1 / dir.x, 1 / dir.y, 1 / dir.z);
  for (uint32_t k : candidates_) {
    const Probe& p = probes_[k];
    // One branch for the cheap filters: the layer, triggers, and the swept box.
    const bool near = ((p.layerBit & layers) != 0) & ((p.trigger & skipTriggers) == 0) &
                      (p.min.x <= sweepMax.x) & (p.max.x >= sweepMin.x) & (p.min.y <= sweepMax.y) &
                      (p.max.y >= sweepMin.y) & (p.min.z <= sweepMax.z) & (p.max.z >= sweepMin.z);
    if (!near) continue;
    // Slab test against the bounds before the exact shape.
    float t0 = 0, t1 = best ? best->distance : maxDistance;
    bool miss = false;
    for (int i = 0; i < 3 && !miss; ++i) {
      if (dir[i] == 0) {
        miss = origin[i] < p.min[i] || origin[i] > p.max[i];
        continue;
      }
      float a = (p.min[i] - origin[i]) * inv[i];
      float b = (p.max[i] - origin[i]) * inv[i];
      if (a > b) std::swap(a, b);
      t0 = std::max(t0, a);
      t1 = std::min(t1, b);
      miss = t0 > t1;
    }
    if (miss) continue;
    const Entry& e = entries_[k];
    auto hit = Shapes::Raycast(e.volume, origin, dir, best ? best->distance : maxDistance);
    if (!hit) continue;
    if (best &&
        (hit->distance > best->distance || (hit->distance == best->distance && k >= bestEntry)))
      continue;
    best = RaycastHit{origin + dir * hit->distance, hit->normal, hit->distance, e.collider};
    bestEntry = k;
  }
  return best;
}

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction,
                                           float maxDistance, int layerMask,
                                           QueryTriggers triggers) {
  return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, layerMask, triggers);
}

}  // namespace Platform
