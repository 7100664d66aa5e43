// ComponentCast<T>(component): the component as a T (or a class derived from it), or null;
// what dynamic_cast<T*> answers. The lookups by type (GetComponent, GetComponentsInChildren,
// FindObjectsOfType) ask it of every component they pass, and most answers are "no", which
// dynamic_cast finds by walking the class's bases and comparing type names. The answer
// depends only on the component's dynamic class, so it is remembered per class and per T:
// each class gets a small number the first time it is asked about (kept in the component),
// and a repeated question is one look into a byte table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "platform/engine/Component.h"

namespace Platform {
namespace Detail {

// The number of a dynamic class, from 1, in the order they are first asked about.
uint32_t ComponentClassIndex(const std::type_info& type);

// Per asked-for type: by class number, whether that class is one.
struct CastMemo {
  enum Answer : uint8_t { kUnknown = 0, kNo = 1, kYes = 2 };
  std::unique_ptr<uint8_t[]> answers;
  size_t size = 0;

  uint8_t Find(uint32_t index) const {
    return index < size ? answers[index] : static_cast<uint8_t>(kUnknown);
  }
  void Remember(uint32_t index, bool yes) {
    if (index >= size) {
      size_t grown = size ? size : 64;
      while (grown <= index) grown *= 2;
      auto bigger = std::make_unique<uint8_t[]>(grown);  // zero: unknown
      for (size_t i = 0; i < size; ++i) bigger[i] = answers[i];
      answers = std::move(bigger);
      size = grown;
    }
    answers[index] = yes ? kYes : kNo;
  }
};

template <class T>
inline CastMemo castMemo;

template <class T>
T* Downcast(Component* component) {
  // A plain downcast where the language allows one (Component a non-virtual base of T);
  // interfaces reached sideways still go through dynamic_cast, but only for a class that is one.
  if constexpr (requires(Component * c) { static_cast<T*>(c); }) {
    return static_cast<T*>(component);
  } else {
    return dynamic_cast<T*>(component);
  }
}

template <class T>
[[gnu::noinline]] T* FirstCast(Component* component, uint32_t index) {
  T* result = dynamic_cast<T*>(component);
  castMemo<std::remove_cv_t<T>>.Remember(index, result != nullptr);
  return result;
}

}  // namespace Detail

template <class T>
T* ComponentCast(Component* component) {
  if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
    return component;
  } else {
    if (!component) return nullptr;
    uint32_t index = component->classIndex_;
    if (index == 0)
      index = component->classIndex_ = Detail::ComponentClassIndex(typeid(*component));
    switch (Detail::castMemo<std::remove_cv_t<T>>.Find(index)) {
      case Detail::CastMemo::kNo:
        return nullptr;
      case Detail::CastMemo::kYes:
        return Detail::Downcast<T>(component);
      default:
        return Detail::FirstCast<T>(component, index);
    }
  }
}

}  // namespace Platform
