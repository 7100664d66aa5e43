// The ordered list of roots or children with constant-time removal.
#include "platform/engine/ChildList.h"

#include "platform/engine/SceneObject.h"

namespace Platform {

// Defined here, where SceneObject is a complete type, because destroying the owning pointers needs
// its destructor.
ChildList::ChildList() = default;
ChildList::~ChildList() = default;

// Slides live objects down over the holes and renumbers them: in [A, null, C], C moves from slot 2
// to slot 1 and the list shrinks to 2.
void ChildList::Compact() const {
  if (holes_ == 0) return;
  size_t kept = 0;
  for (Owned& item : items_) {
    if (!item) continue;
    item->listSlot_ = static_cast<int32_t>(kept);
    if (&items_[kept] != &item) items_[kept] = std::move(item);
    ++kept;
  }
  items_.resize(kept);
  holes_ = 0;
}

const ChildList::Owned& ChildList::operator[](size_t index) const {
  Compact();
  return items_[index];
}

// The object must be in this list; its slot equals its live position only once the holes are
// closed.
size_t ChildList::IndexOf(const SceneObject& object) const {
  Compact();
  return static_cast<size_t>(object.listSlot_);
}

// A slot number may belong to another list, so the pointer found there decides.
bool ChildList::Holds(const SceneObject& object) const {
  const auto slot = static_cast<size_t>(object.listSlot_);
  return object.listSlot_ >= 0 && slot < items_.size() && items_[slot].get() == &object;
}

void ChildList::push_back(Owned object) {
  object->listSlot_ = static_cast<int32_t>(items_.size());
  items_.push_back(std::move(object));
}

void ChildList::Insert(size_t index, Owned object) {
  Compact();
  // With the holes closed first, index counts live objects; everything from it onwards is then
  // renumbered.
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
  for (size_t i = index; i < items_.size(); ++i) items_[i]->listSlot_ = static_cast<int32_t>(i);
}

// Taking the last slot leaves no hole. With 40 slots, 20 holes stay (40 is not above 40) and the
// 21st closes them all.
ChildList::Owned ChildList::Take(SceneObject& object) {
  const size_t slot = static_cast<size_t>(object.listSlot_);
  Owned owned = std::move(items_[slot]);
  object.listSlot_ = -1;
  if (slot + 1 == items_.size()) {
    items_.pop_back();
  } else {
    ++holes_;
  }
  // Closed once they are half the list: each removal pays for moving one other slot.
  if (holes_ > 16 && holes_ * 2 > items_.size()) Compact();
  return owned;
}

std::vector<ChildList::Owned> ChildList::TakeAll() {
  // Compacting first resets holes_ and leaves no null pointer for the loop below to dereference.
  Compact();
  std::vector<Owned> all;
  all.swap(items_);
  for (Owned& o : all) o->listSlot_ = -1;
  return all;
}

}  // namespace Platform
