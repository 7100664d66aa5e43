// The type registry's table.
#include "platform/assets/TypeRegistry.h"

#include "platform/app/Log.h"

namespace Platform {

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

bool TypeRegistry::Add(RegisteredType type) {
  auto it = byName_.find(type.name);
  if (it != byName_.end()) {
    if (it->second.type == type.type) return true;
    Log::Error("Failed to register type '" + type.name +
               "': the name is already taken by another type; register one of them under "
               "another name.");
    return false;
  }
  byType_.try_emplace(type.type, type.name);
  std::string name = type.name;
  byName_.emplace(std::move(name), std::move(type));
  return true;
}

const RegisteredType* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &it->second;
}

const RegisteredType* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : Find(it->second);
}

void TypeRegistry::ResetForTests() {
  TypeRegistry& r = Instance();
  r.byName_.clear();
  r.byType_.clear();
}

}  // namespace Platform
