// Data asset basics.
#include "platform/assets/DataAsset.h"

#include <typeindex>
#include <unordered_map>

namespace Platform {

std::string_view DataAsset::GetTypeName() const {
  // Types that do not name themselves fall back to their demangled C++ name.
  static std::unordered_map<std::type_index, std::string> names;
  auto [it, inserted] = names.try_emplace(std::type_index(typeid(*this)));
  if (inserted) it->second = SimpleTypeName(typeid(*this));
  return it->second;
}

}  // namespace Platform
