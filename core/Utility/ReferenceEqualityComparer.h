// An equality comparer that tells objects apart by identity, for the helpers that take
// a comparer (IndexOf, GetNextIndexCircular, ...).
#pragma once

#include <cstddef>
#include <functional>

#include "core/Utility/FormattedName.h"

namespace Talvo::Hestor::Common::Utility {

template <class T>
class ReferenceEqualityComparer {
  PLATFORM_TYPE_NAME(ReferenceEqualityComparer)

 public:
  // The one shared instance.
  static const ReferenceEqualityComparer& Default() {
    static const ReferenceEqualityComparer instance;
    return instance;
  }

  // True when both name the same object, or both none.
  bool Equals(const T* a, const T* b) const { return a == b; }
  // Also for elements held by value: the same object, not an equal one.
  bool Equals(const T& a, const T& b) const { return &a == &b; }
  size_t GetHashCode(const T* obj) const { return std::hash<const T*>{}(obj); }
};

}  // namespace Talvo::Hestor::Common::Utility
