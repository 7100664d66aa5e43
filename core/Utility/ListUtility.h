// Helpers for the end of a list and for order-free removal.
#pragma once

#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"

namespace Talvo::Hestor::Common::Utility {

class ListUtility {
 public:
  ListUtility() = delete;

  // The last element, or none for an empty list: a null pointer (or Ref) for lists of
  // objects, an empty optional for lists of values.
  template <class T, class A>
  static auto GetLast(const std::vector<T, A>& list) {
    if constexpr (std::is_pointer_v<T> || IsRef<T>::value) {
      return list.empty() ? T{} : list.back();
    } else {
      return list.empty() ? std::optional<T>{} : std::optional<T>{list.back()};
    }
  }

  // Removes and returns the last element; throws std::out_of_range on an empty list.
  template <class T, class A>
  static T RemoveLast(std::vector<T, A>& list) {
    if (list.empty()) throw std::out_of_range("RemoveLast: the list is empty.");
    T last = std::move(list.back());
    list.pop_back();
    return last;
  }

  // Moves the last element into slot i and drops the last slot: constant time, order
  // not kept. Throws std::out_of_range for an index outside the list.
  template <class T, class A>
  static void RemoveAtFast(std::vector<T, A>& list, int i) {
    if (i < 0 || static_cast<size_t>(i) >= list.size())
      throw std::out_of_range("RemoveAtFast: index outside the list.");
    if (static_cast<size_t>(i) != list.size() - 1)
      list[static_cast<size_t>(i)] = std::move(list.back());
    list.pop_back();
  }

  // Shrinks from the end, or grows with copies of the filler (a size below 0 empties).
  template <class T, class A>
  static void Resize(std::vector<T, A>& list, int size, const T& filler) {
    list.resize(size < 0 ? 0 : static_cast<size_t>(size), filler);
  }

 private:
  template <class T>
  struct IsRef : std::false_type {};
  template <class T>
  struct IsRef<Platform::Ref<T>> : std::true_type {};
};

}  // namespace Talvo::Hestor::Common::Utility
