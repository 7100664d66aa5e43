// Registration in the object table, which Object::Resolve reads through
// detail::gObjectSlots (Object.h).
#include "platform/engine/Object.h"

#include <vector>

namespace Platform {
namespace {

struct ObjectTable {
  std::vector<detail::ObjectSlot> slots{detail::ObjectSlot{}};  // slot 0 stays empty
  std::vector<uint32_t> freeSlots;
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

}  // namespace Platform
