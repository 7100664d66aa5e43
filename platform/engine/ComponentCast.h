// ComponentCast<T>(component): the component as a T (or a class derived from it), or null;
// what dynamic_cast<T*> answers. The lookups by type (GetComponent, GetComponentsInChildren,
// FindObjectsOfType) ask it of every component they pass, and most answers are "no", which
// dynamic_cast finds by walking the class's bases and comparing type names. The answer
// depends only on the component's dynamic class, so it is remembered per class and per T:
// a repeated question costs one table probe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <memory>
#include <typeinfo>

#include "platform/engine/Component.h"

namespace Platform {
namespace Detail {

// Per asked-for type: the dynamic classes seen so far and whether each is one. Keyed by
// the address of the class's type_info, which names one class for the life of the program
// (a class with two such objects, as across shared libraries, just takes two slots).
class CastMemo {
 public:
  enum class Answer : uint8_t { Unknown, No, Yes };

  constexpr CastMemo() = default;

  Answer Find(const std::type_info* type) const {
    if (capacity_ == 0) return Answer::Unknown;
    const size_t mask = capacity_ - 1;
    for (size_t i = Hash(type) & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.type == type) return s.answer;
      if (!s.type) return Answer::Unknown;
    }
  }

  void Remember(const std::type_info* type, bool yes) {
    if ((used_ + 1) * 2 > capacity_) Grow();
    Put(type, yes ? Answer::Yes : Answer::No);
    ++used_;
  }

 private:
  struct Slot {
    const std::type_info* type = nullptr;
    Answer answer = Answer::Unknown;
  };

  static size_t Hash(const std::type_info* type) {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(type) >> 3) * 0x9E3779B97F4A7C15ull >> 16);
  }
  void Put(const std::type_info* type, Answer answer) {
    const size_t mask = capacity_ - 1;
    size_t i = Hash(type) & mask;
    while (slots_[i].type && slots_[i].type != type) i = (i + 1) & mask;
    slots_[i] = {type, answer};
  }
  void Grow() {
    std::unique_ptr<Slot[]> old = std::move(slots_);
    const size_t oldCapacity = capacity_;
    capacity_ = oldCapacity == 0 ? 32 : oldCapacity * 2;
    slots_ = std::make_unique<Slot[]>(capacity_);
    for (size_t i = 0; i < oldCapacity; ++i)
      if (old[i].type) Put(old[i].type, old[i].answer);
  }

  std::unique_ptr<Slot[]> slots_;  // capacity_ slots, a power of two, at most half full
  size_t capacity_ = 0;
  size_t used_ = 0;
};

template <class T>
inline CastMemo castMemo;

}  // namespace Detail

template <class T>
T* ComponentCast(Component* component) {
  if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
    return component;
  } else {
    if (!component) return nullptr;
    Detail::CastMemo& memo = Detail::castMemo<std::remove_cv_t<T>>;
    const std::type_info* type = &typeid(*component);
    switch (memo.Find(type)) {
      case Detail::CastMemo::Answer::No:
        return nullptr;
      case Detail::CastMemo::Answer::Yes:
        // A plain downcast where the language allows one (Component a non-virtual base of T);
        // interfaces reached sideways still go through dynamic_cast, but only on a hit.
        if constexpr (requires(Component* c) { static_cast<T*>(c); }) {
          return static_cast<T*>(component);
        } else {
          return dynamic_cast<T*>(component);
        }
      case Detail::CastMemo::Answer::Unknown:
        break;
    }
    T* result = dynamic_cast<T*>(component);
    memo.Remember(type, result != nullptr);
    return result;
  }
}

}  // namespace Platform
