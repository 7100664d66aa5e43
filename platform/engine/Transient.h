// Transient<T>: a member that holds run-time state of its owner (a tween handle, a routine
// handle, a listener handle, a cache) and never travels with a copy. Instantiate copies a
// component with its copy constructor; a Transient member of the copy starts from the
// value the member was constructed with (its default member initializer), and assigning a
// component keeps the Transient members it already had. So a component's copy stays the
// compiler's and still never shares the original's handles.
//
//   class Gate : public Platform::Component {
//     Platform::Transient<Platform::Tween> punch_;   // punch_->Kill(); punch_ = ...DOPunchScale(...)
//   };
#pragma once

#include <utility>

namespace Platform {

template <class T>
class Transient {
 public:
  Transient() = default;
  Transient(T value) : initial_(value), value_(std::move(value)) {}
  Transient(const Transient& other) : initial_(other.initial_), value_(other.initial_) {}
  Transient(Transient&& other) noexcept
      : initial_(other.initial_), value_(std::move(other.value_)) {}
  Transient& operator=(const Transient&) { return *this; }
  Transient& operator=(Transient&& other) noexcept {
    value_ = std::move(other.value_);
    return *this;
  }
  Transient& operator=(T value) {
    value_ = std::move(value);
    return *this;
  }

  T& get() { return value_; }
  const T& get() const { return value_; }
  T& operator*() { return value_; }
  const T& operator*() const { return value_; }
  T* operator->() { return &value_; }
  const T* operator->() const { return &value_; }
  operator T&() { return value_; }
  operator const T&() const { return value_; }
  // Back to the construction value.
  void reset() { value_ = initial_; }

 private:
  T initial_{};
  T value_{};
};

}  // namespace Platform
