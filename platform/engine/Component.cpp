// Component basics; the lifecycle itself is driven by the Runtime.
#include "platform/engine/Component.h"
#include "platform/engine/ComponentCast.h"

#include <typeindex>
#include <unordered_map>

#include "platform/engine/Routine.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneObject.h"

namespace Platform {

// Handles what a component does for itself and passes the rest to its owner or the runtime. A copy
// takes only the enabled flag; its other members keep their defaults, so it starts with no owner.
// Without an owner, name and sibling lookups return shared empty values, while transform()
// requires one.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component& Component::operator=(const Component& other) {
  enabled_ = other.enabled_;
  return *this;
}

Component::~Component() = default;

uint32_t Detail::ComponentClassIndex(const std::type_info& type) {
  static std::unordered_map<std::type_index, uint32_t> numbers;
  auto [it, inserted] = numbers.try_emplace(std::type_index(type), 0);
  // try_emplace has already added the entry, so size() counts it: the first class gets 1, the
  // second 2, and 0 stays free for "no number yet".
  if (inserted) it->second = static_cast<uint32_t>(numbers.size());
  return it->second;
}

std::string_view Component::GetTypeName() const {
  // Types that do not name themselves fall back to their demangled C++ name.
  static std::unordered_map<std::type_index, std::string> names;
  // The returned view points into this map, whose strings stay in place when it rehashes.
  auto [it, inserted] = names.try_emplace(std::type_index(typeid(*this)));
  if (inserted) it->second = SimpleTypeName(typeid(*this));
  return it->second;
}

Transform& Component::transform() const { return owner_->transform(); }

const std::vector<std::unique_ptr<Component>>& Component::SiblingComponents() const {
  static const std::vector<std::unique_ptr<Component>> none;
  return owner_ ? owner_->components() : none;
}

bool Component::isLeaving() const {
  if (leaving_ || destroying_) return true;
  for (const SceneObject* o = owner_; o; o = o->parent_) {
    if (o->leaving_ || o->destroying_) return true;
  }
  return false;
}

const std::string& Component::name() const {
  static const std::string none;
  return owner_ ? owner_->name() : none;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already stored, so a change made without an owner or a current runtime is kept,
  // just not announced.
  if (owner_ && !destroying_) {
    if (auto* rt = Runtime::TryCurrent()) rt->RefreshComponent(*this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return Platform::StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { Platform::StopRoutine(handle); }

void Component::StopAllRoutines() { Platform::StopAllRoutines(*this); }

}  // namespace Platform
