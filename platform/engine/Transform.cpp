// World/local pose conversions and hierarchy edits.
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/app/Log.h"
#include "platform/app/Math.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace Platform {
namespace {

// A zero divisor gives 0 instead of infinity or NaN, so a parent flattened on one axis (scale 0)
// still yields finite local values; what lay along that axis cannot be recovered.
Vector3 SafeDivide(const Vector3& a, const Vector3& b) {
  auto div = [](float x, float y) { return y == 0 ? 0.0f : x / y; };
  return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}

Vector4 Pack(const Quaternion& q) {
  return {q.x, q.y, q.z, q.w};
}

}  // namespace

// Call only while this transform is unlisted (journalSlot_ is -1), as MarkChanged does; a second
// entry would break the one-slot-per-transform rule that Unjournal relies on.
void Transform::Journal() {
  // Nobody may read the journal for a while (no physics world): holes of destroyed
  // transforms are squeezed out before they outnumber the listed ones.
  if (journal_.size() >= 64 && journal_.size() >= 2 * journalLive_) {
    size_t kept = 0;
    for (Transform* t : journal_) {
      if (!t) continue;
      // Compacting in place is safe because kept never passes the read position. Each survivor's
      // slot must follow its move, or its later Unjournal would clear another transform's entry.
      // With 64 entries and 32 live, the list shrinks to 32.
      t->journalSlot_ = static_cast<int32_t>(kept);
      journal_[kept++] = t;
    }
    journal_.resize(kept);
  }
  // Read the size after the squeeze, since compaction changes the index the new entry gets.
  journalSlot_ = static_cast<int32_t>(journal_.size());
  journal_.push_back(this);
  ++journalLive_;
}

// Needs a listed transform. Only the last entry can be popped; any other is nulled, because
// erasing it would shift the slots stored in the transforms behind it.
void Transform::Unjournal() {
  const size_t slot = static_cast<size_t>(journalSlot_);
  if (slot + 1 == journal_.size()) {
    journal_.pop_back();
  } else {
    journal_[slot] = nullptr;
  }
  journalSlot_ = -1;
  --journalLive_;
}

void Transform::TakeJournal(std::vector<Transform*>& out) {
  out.clear();
  for (Transform* t : journal_) {
    if (!t) continue;
    // Resetting the slot lets the next MarkChanged list the transform again. It also means the
    // destructor no longer finds an entry to remove, so the pointers in out are good only until
    // one of those objects is destroyed.
    t->journalSlot_ = -1;
    out.push_back(t);
  }
  journal_.clear();
  journalLive_ = 0;
}

Quaternion Transform::localRotation() const {
  // The constructor takes w first, while the stored vector keeps it last.
  return Quaternion(localRotation_.w, localRotation_.x, localRotation_.y, localRotation_.z);
}

void Transform::SetLocalRotation(const Quaternion& q) {
  // Normalizing keeps rounding errors from building up when Rotate multiplies onto the stored
  // value again and again.
  localRotation_ = Pack(glm::normalize(q));
  MarkChanged();
}

Vector3 Transform::localEulerAngles() const { return Math::EulerAngles(localRotation()); }

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
  localRotation_ = Pack(Math::Euler(degrees));
  MarkChanged();
}

Vector3 Transform::eulerAngles() const { return Math::EulerAngles(rotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Math::Euler(degrees)); }

Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }
Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }

Vector3 Transform::TransformDirection(const Vector3& local) const { return rotation() * local; }
Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
  return glm::inverse(rotation()) * world;
}

Transform* Transform::parent() const {
  return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  // The object's own rotation and scale play no part; only the ancestors' do. Nothing is cached,
  // so each read walks the whole parent chain.
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& world) {
  const Transform* p = parent();
  // With an unrotated parent at x = 10 and scale 2, world x = 16 is stored as (16 - 10) / 2 = 3.
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
  MarkChanged();
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation() : localRotation();
}

void Transform::SetRotation(const Quaternion& world) {
  const Transform* p = parent();
  // Undoes the parent's rotation from the left, so that rotation(), which computes parent * local,
  // gives world back.
  localRotation_ = Pack(glm::normalize(p ? glm::inverse(p->rotation()) * world : world));
  MarkChanged();
}

Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  localPosition_ = position;
  // SetLocalRotation marks the change for the position written above as well.
  SetLocalRotation(rotation);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
  // The delta is rotated but not scaled, so a Self move of 1 covers one world unit even under a
  // scaled parent.
  Vector3 delta = relativeTo == Space::Self ? TransformDirection(translation) : translation;
  SetPosition(position() + delta);
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
  Quaternion q = Math::Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes, on the left (below) about the
    // world's.
    SetLocalRotation(localRotation() * q);
  } else {
    SetRotation(q * rotation());
  }
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  // Scale, then rotation, then offset. InverseTransformPoint must undo these in reverse, starting
  // from the outermost ancestor.
  Vector3 inParent = localPosition_ + localRotation() * (localScale_ * local);
  const Transform* p = parent();
  return p ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  const Transform* p = parent();
  Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
  return SafeDivide(glm::inverse(localRotation()) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::TransformVector(const Vector3& local) const {
  Vector3 inParent = localRotation() * (localScale_ * local);
  const Transform* p = parent();
  return p ? p->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(const Vector3& world) const {
  const Transform* p = parent();
  Vector3 inParent = p ? p->InverseTransformVector(world) : world;
  return SafeDivide(glm::inverse(localRotation()) * inParent, localScale_);
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = glm::translate(Matrix4x4(1), localPosition_) * glm::mat4_cast(localRotation()) *
                    glm::scale(Matrix4x4(1), localScale_);
  const Transform* p = parent();
  return p ? p->localToWorldMatrix() * local : local;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // The walk starts at this transform, so it counts as its own child; SetParent relies on that to
  // refuse an object as its own parent.
  for (const Transform* t = this; t; t = t->parent())
    if (t == &ancestor) return true;
  return false;
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  SceneObject& self = *owner_;
  if (newParent == parent()) return true;
  if (newParent && newParent->IsChildOf(*this)) {
    Log::Error("Failed to set the parent of '" + self.name() + "': '" + newParent->owner_->name() +
               "' is the object itself or one of its children.");
    return false;
  }
  if (self.destroying_ || (newParent && newParent->owner_->destroying_)) return false;

  // The world pose has to be read before parent_ changes, since it is derived from the old chain.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();

  // Move ownership from the old place (parent's children or scene roots) to the new.
  std::unique_ptr<SceneObject> owned;
  auto take = [&](ChildList& list) {
    if (list.Holds(self)) owned = list.Take(self);
  };
  if (self.parent_) {
    take(self.parent_->children_);
  } else if (self.scene_) {
    take(self.scene_->roots_);
  }
  // No list held the object, so nothing has been changed or counted yet.
  if (!owned) return false;

  MarkChanged();
  ++hierarchyChanges_;
  Scene* scene = newParent ? newParent->owner_->scene_ : self.scene_;
  self.parent_ = newParent ? newParent->owner_ : nullptr;
  if (newParent) {
    // The object becomes the last sibling under its new parent.
    newParent->owner_->children_.push_back(std::move(owned));
  } else {
    scene->roots_.push_back(std::move(owned));
  }
  if (scene != self.scene_) {
    // Reparenting across scenes moves the whole subtree to the new scene.
    std::vector<SceneObject*> stack{&self};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      o->scene_ = scene;
      for (auto& c : o->children_) stack.push_back(c.get());
    }
  }

  if (worldPositionStays) {
    // These setters convert through the new parent, so they must run after parent_ is switched.
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Transform* p = parent();
    // World scale 6 under a parent of scale 3 becomes local scale 2.
    localScale_ = p ? SafeDivide(worldScale, p->lossyScale()) : worldScale;
  }
  // Whether an object is active in the hierarchy depends on its ancestors, so it is worked out
  // again under the new parent.
  if (auto* rt = Runtime::TryCurrent()) rt->PropagateActive(self);
  return true;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent()) t = t->parent();
  return t;
}

size_t Transform::childCount() const { return owner_->children_.size(); }

Transform* Transform::GetChild(size_t index) const {
  if (index >= owner_->children_.size()) return nullptr;
  return &owner_->children_[index]->transform_;
}

int Transform::GetSiblingIndex() const {
  const auto* list = owner_->parent_ ? &owner_->parent_->children_
                                     : (owner_->scene_ ? &owner_->scene_->roots_ : nullptr);
  // 0 therefore means either the first sibling or an object that no list holds.
  if (!list || !list->Holds(*owner_)) return 0;
  return static_cast<int>(list->IndexOf(*owner_));
}

void Transform::SetSiblingIndex(int index) {
  auto* list = owner_->parent_ ? &owner_->parent_->children_
                               : (owner_->scene_ ? &owner_->scene_->roots_ : nullptr);
  if (!list || list->empty() || !list->Holds(*owner_)) return;
  // Clamped against the size before removal: in a list of three, 9 becomes 2, which is the end
  // once the object is taken out.
  int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
  auto moved = list->Take(*owner_);
  list->Insert(static_cast<size_t>(to), std::move(moved));
}

// An empty path returns this transform. Among siblings of the same name the first one is followed,
// with no return to the others if the rest of the path fails below it.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (auto& child : current->owner_->children_) {
      if (child->name() == part) {
        next = &child->transform_;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    // For "a/b" the first pass matches "a" and leaves "b"; without a slash the path becomes empty
    // and the loop ends.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

}  // namespace Platform
