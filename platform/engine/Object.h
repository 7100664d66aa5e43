// The base of everything the engine tracks by identity: scene objects, components
// and data assets. Each object has a stable id and a slot in the object table, so
// that weak references (Ref<T>) can tell when it is gone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Platform {

// An index into the object table plus the generation of that slot; a handle whose
// generation no longer matches names an object that has been destroyed.
struct ObjectHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never used by a live object
  friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
  explicit operator bool() const { return generation != 0; }
};

class Object {
 public:
  Object();
  // A copy is a new object with an identity of its own.
  Object(const Object& other);
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();

  // Unique for the whole run; never reused.
  uint64_t GetInstanceID() const { return id_; }
  ObjectHandle handle() const { return handle_; }
  virtual std::string_view GetTypeName() const { return "Object"; }

  // The live object behind a handle, or null when it has been destroyed. Inline: every
  // Ref read goes through it.
  static Object* Resolve(ObjectHandle handle);
  static size_t LiveCount();
  // Orders the table's free slots so that the next objects take them lowest first (side
  // by side, in the order they are made) after a big teardown scattered them. Cheap when
  // few were freed since the last call; the runtime calls it at the end of each frame.
  static void TidyFreeSlots();

 protected:
  // Makes the object read as destroyed before its memory is released (the engine
  // frees destroyed objects at the end of the frame).
  void ReleaseIdentity();
  friend class Runtime;

 private:
  void Register();

  uint64_t id_ = 0;
  ObjectHandle handle_;
};

namespace detail {

// One slot per live object; a slot is reused with the next generation.
struct ObjectSlot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

// The object table's slots as Resolve reads them. The table itself lives in Object.cpp,
// which points this view at it whenever it grows; slot 0 stays empty so that {0, 0} is
// "none". Constant-initialised: valid (and empty) before any object exists.
struct ObjectSlots {
  const ObjectSlot* data = nullptr;
  size_t count = 0;
};
inline constinit ObjectSlots gObjectSlots;

}  // namespace detail

inline Object* Object::Resolve(ObjectHandle handle) {
  const detail::ObjectSlots& slots = detail::gObjectSlots;
  if (handle.index >= slots.count) return nullptr;
  const detail::ObjectSlot& slot = slots.data[handle.index];
  return slot.generation == handle.generation ? slot.object : nullptr;
}

// Nulls a destroyed object exactly like the engine's "== null" test: true when the
// pointer is null or the object is gone.
inline bool IsAlive(const Object* object) {
  return object != nullptr && Object::Resolve(object->handle()) == object;
}

}  // namespace Platform
