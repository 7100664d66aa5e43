// Demangled fallback type names.
#include "platform/engine/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace Platform {

std::string SimpleTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string full = status == 0 && demangled ? demangled.get() : type.name();
  // Drop namespace qualifiers outside template arguments: keep what follows the last
  // "::" at nesting depth zero.
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < full.size(); ++i) {
    char c = full[i];
    if (c == '<') ++depth;
    else if (c == '>') --depth;
    else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') start = i + 2;
  }
  return full.substr(start);
}

std::string_view CachedSimpleTypeName(const std::type_info& type) {
  static std::unordered_map<std::type_index, std::string> names;
  auto [it, inserted] = names.try_emplace(std::type_index(type));
  if (inserted) it->second = SimpleTypeName(type);
  return it->second;
}

}  // namespace Platform
