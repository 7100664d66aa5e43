// The pose of a scene object: local position / rotation / scale relative to its
// parent, and the world pose derived from the chain of parents. Rotations are read and
// written by value, so that this header needs the vector types only (see MathTypes.h);
// code that works with the quaternions includes Math.h.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/app/MathTypes.h"

namespace Platform {

class SceneObject;

enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  ~Transform() {
    if (journalSlot_ >= 0) Unjournal();
  }
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& sceneObject() const { return *owner_; }

  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkChanged();
  }
  Quaternion localRotation() const;
  void SetLocalRotation(const Quaternion& q);
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkChanged();
  }
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);

  Vector3 position() const;
  void SetPosition(const Vector3& world);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& degrees);
  // The world scale as the product of the scales up the chain (exact without skew).
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

  Vector3 forward() const;
  Vector3 up() const;
  Vector3 right() const;

  // Moves by a distance along the object's own axes (Self) or the world axes.
  void Translate(const Vector3& translation, Space relativeTo = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  // Directions ignore scale; vectors include it.
  Vector3 TransformDirection(const Vector3& local) const;
  Vector3 InverseTransformDirection(const Vector3& world) const;
  Vector3 TransformVector(const Vector3& local) const;
  Vector3 InverseTransformVector(const Vector3& world) const;
  Matrix4x4 localToWorldMatrix() const;

  // Hierarchy (owned by the scene objects; these read and change it).
  Transform* parent() const;
  // Moves this object under `parent` (null: to its scene's roots). With
  // worldPositionStays the world pose is kept, otherwise the local pose is kept.
  // Refuses (with an error) to parent an object under itself or a descendant.
  bool SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  size_t childCount() const;
  Transform* GetChild(size_t index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  // A direct child by name, or a path of names joined by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;

  // A count of pose, parent and layer changes of every transform in the process, so that
  // a cache of world poses (the physics world's) can tell in O(1) that nothing moved.
  static uint64_t ChangeCount() { return changes_; }
  static void NoteChange() { ++changes_; }
  // Counts a change of this transform (or its object's layer) and stamps it with the new
  // count: a cache built when the count was N is stale for this transform exactly when
  // its stamp is above N.
  // It also lists the transform in the change journal (once until the journal is read).
  void MarkChanged() {
    stamp_ = ++changes_;
    if (journalSlot_ < 0) Journal();
  }
  uint64_t changeStamp() const { return stamp_; }
  // The transforms changed since the journal was last taken, each once, in the order of
  // their first change; destroyed ones are left out. Its one reader (the physics world)
  // looks at these and what is below them instead of at every object. Taking it empties it.
  static void TakeJournal(std::vector<Transform*>& out);
  // The same for parent changes alone (SetParent), which can change what an object is
  // attached to.
  static uint64_t HierarchyChangeCount() { return hierarchyChanges_; }

 private:
  SceneObject* owner_;
  Vector3 localPosition_{0, 0, 0};
  // The local rotation's quaternion as x, y, z, w.
  Vector4 localRotation_{0, 0, 0, 1};
  Vector3 localScale_{1, 1, 1};
  void Journal();
  void Unjournal();

  uint64_t stamp_ = 0;
  int32_t journalSlot_ = -1;  // index in journal_, -1 when not listed
  static inline uint64_t changes_ = 0;
  static inline std::vector<Transform*> journal_;  // destroyed ones leave a null
  static inline size_t journalLive_ = 0;
  static inline uint64_t hierarchyChanges_ = 0;
};

}  // namespace Platform
