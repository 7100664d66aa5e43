// ChildList: the ordered, owning list of a scene's root objects or of an object's
// children. Taking any object out costs constant time whatever the list's length: its
// slot is left empty (each object knows its slot) and the holes are closed later all at
// once, keeping the order, when they make up half the list or when a position is asked
// for. Iteration skips the holes, so a walk sees the live order and nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

namespace Platform {

class SceneObject;

class ChildList {
 public:
  using Owned = std::unique_ptr<SceneObject>;

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Owned;
    using difference_type = std::ptrdiff_t;
    using pointer = const Owned*;
    using reference = const Owned&;
    const_iterator() = default;
    const_iterator(const Owned* at, const Owned* end) : at_(at), end_(end) { Skip(); }
    reference operator*() const { return *at_; }
    pointer operator->() const { return at_; }
    const_iterator& operator++() {
      ++at_;
      Skip();
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) {
      return a.at_ == b.at_;
    }

   private:
    void Skip() {
      while (at_ != end_ && !*at_) ++at_;
    }
    const Owned* at_ = nullptr;
    const Owned* end_ = nullptr;
  };

  ChildList();
  ~ChildList();
  ChildList(const ChildList&) = delete;
  ChildList& operator=(const ChildList&) = delete;

  const_iterator begin() const { return {items_.data(), items_.data() + items_.size()}; }
  const_iterator end() const {
    return {items_.data() + items_.size(), items_.data() + items_.size()};
  }
  size_t size() const { return items_.size() - holes_; }
  bool empty() const { return size() == 0; }
  // By position among the live objects (closes the holes first).
  const Owned& operator[](size_t index) const;
  const Owned& front() const { return (*this)[0]; }
  size_t IndexOf(const SceneObject& object) const;
  bool Holds(const SceneObject& object) const;

  void push_back(Owned object);
  void Insert(size_t index, Owned object);
  // Takes the object out (it must be in this list); the others keep their order.
  Owned Take(SceneObject& object);
  // Takes every object out, in order.
  std::vector<Owned> TakeAll();

  // The slots, holes included (null), for walks that go backwards.
  size_t slotCount() const { return items_.size(); }
  SceneObject* slot(size_t index) const { return items_[index].get(); }

 private:
  void Compact() const;

  // Closing the holes changes no object and no order, so it may happen on a read.
  mutable std::vector<Owned> items_;
  mutable size_t holes_ = 0;
};

}  // namespace Platform
