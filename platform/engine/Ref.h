// Ref<T>: a weak reference to an engine object that reads as none once the object
// is destroyed. This is how "if it still exists" is written across frames.
#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/engine/Object.h"

namespace Platform {

// Owns nothing: a handle with a generation, so copying is cheap and a Ref to a destroyed
// object (or one reused in its slot) reads as null. Destroy is deferred to the end of the
// frame, so until then a Ref to an object being destroyed still resolves.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : handle_(object ? static_cast<const Object*>(object)->handle() : ObjectHandle{}) {}
  Ref(T& object) : handle_(static_cast<const Object&>(object).handle()) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  // The target, or null once it is gone.
  T* get() const {
    Object* o = Object::Resolve(handle_);
    return static_cast<T*>(o);
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { handle_ = {}; }
  ObjectHandle handle() const { return handle_; }

  // Two refs are equal when they name the same object (both none counts as equal,
  // and a ref to a destroyed object equals none).
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  ObjectHandle handle_;
};

}  // namespace Platform
