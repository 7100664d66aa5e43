// The object table: one slot per live object, reused with a new generation.
#include "platform/engine/Object.h"

#include <vector>

namespace Platform {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct ObjectTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so that {0,0} is "none"
  std::vector<uint32_t> freeSlots;
  uint64_t nextId = 1;
  size_t live = 0;
};

ObjectTable& Table() {
  static ObjectTable table;
  return table;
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
    t.slots.push_back(Slot{});
  }
  Slot& slot = t.slots[index];
  slot.object = this;
  handle_ = {index, slot.generation};
  ++t.live;
}

Object::~Object() { ReleaseIdentity(); }

void Object::ReleaseIdentity() {
  if (!handle_) return;
  auto& t = Table();
  Slot& slot = t.slots[handle_.index];
  slot.object = nullptr;
  if (++slot.generation == 0) slot.generation = 1;
  t.freeSlots.push_back(handle_.index);
  --t.live;
  handle_ = {};
}

Object* Object::Resolve(ObjectHandle handle) {
  auto& t = Table();
  if (handle.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[handle.index];
  return slot.generation == handle.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() { return Table().live; }

}  // namespace Platform
