// Registration in the object table, which Object::Resolve reads through
// detail::gObjectSlots (Object.h).
#include "platform/engine/Object.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace Platform {
namespace {

struct ObjectTable {
  std::vector<detail::ObjectSlot> slots{detail::ObjectSlot{}};  // slot 0 stays empty
  std::vector<uint32_t> freeSlots;  // taken from the back
  size_t tidy = 0;                  // freeSlots[0, tidy) is in descending order
  uint64_t nextId = 1;
  size_t live = 0;
};

// Never destroyed: objects that outlive static destruction still resolve and release.
ObjectTable& Table() {
  static ObjectTable* table = new ObjectTable;
  return *table;
}

}  // namespace

Object::Object() { Register(); }
Object::Object(const Object&) { Register(); }

void Object::Register() {
  auto& t = Table();
  id_ = t.nextId++;
  uint32_t index;
  if (!t.freeSlots.empty()) {
    index = t.freeSlots.back();
    t.freeSlots.pop_back();
    t.tidy = std::min(t.tidy, t.freeSlots.size());
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back(detail::ObjectSlot{});
    detail::gObjectSlots = {t.slots.data(), t.slots.size()};
  }
  detail::ObjectSlot& slot = t.slots[index];
  slot.object = this;
  handle_ = {index, slot.generation};
  ++t.live;
}

Object::~Object() { ReleaseIdentity(); }

void Object::ReleaseIdentity() {
  if (!handle_) return;
  auto& t = Table();
  detail::ObjectSlot& slot = t.slots[handle_.index];
  slot.object = nullptr;
  if (++slot.generation == 0) slot.generation = 1;
  t.freeSlots.push_back(handle_.index);
  --t.live;
  handle_ = {};
}

size_t Object::LiveCount() { return Table().live; }

void Object::TidyFreeSlots() {
  auto& t = Table();
  auto& free = t.freeSlots;
  const size_t fresh = free.size() - t.tidy;
  // Only when the slots freed since the last time are many against the list: each
  // freed slot pays for a constant share of the merge.
  if (fresh < 256 || fresh * 8 < free.size()) return;
  const auto middle = free.begin() + static_cast<std::ptrdiff_t>(t.tidy);
  std::sort(middle, free.end(), std::greater<>());
  std::inplace_merge(free.begin(), middle, free.end(), std::greater<>());
  t.tidy = free.size();
}

}  // namespace Platform
