// The type registry's table: by qualified name, with an index by simple name for the
// names data files write.
#include "platform/assets/TypeRegistry.h"

#include <algorithm>
#include <cstdlib>

#include "platform/app/Log.h"
#include "platform/assets/DidYouMean.h"
#include "platform/assets/LoadContext.h"
#include "platform/engine/TypeName.h"

namespace Platform {
namespace {

// Where the last "::" outside template arguments ends (0 when there is none).
size_t LastSegment(std::string_view name) {
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c == '<') {
      ++depth;
    } else if (c == '>') {
      --depth;
    } else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      start = i + 2;
    }
  }
  return start;
}

bool EndsWithQualified(std::string_view qualified, std::string_view name) {
  if (qualified == name) return true;
  return qualified.size() > name.size() + 2 &&
         qualified.substr(qualified.size() - name.size()) == name &&
         qualified.substr(qualified.size() - name.size() - 2, 2) == "::";
}

// A qualified name as messages show it: a type outside any namespace as "::Name".
std::string Display(const std::string& qualified) {
  return qualified.find("::") == std::string::npos ? "::" + qualified : qualified;
}

}  // namespace

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

std::string TypeRegistry::QualifiedName(const std::type_info& type, std::string_view name) {
  if (name.find("::") != std::string_view::npos) return std::string(name);
  std::string full = DemangleTypeName(type.name()).value_or(std::string(name));
  // The type's namespaces (and enclosing classes) with the name it registers under.
  const size_t start = LastSegment(full);
  return start == 0 ? std::string(name) : full.substr(0, start) + std::string(name);
}

bool TypeRegistry::Add(RegisteredType type) {
  auto it = byName_.find(type.qualifiedName);
  if (it != byName_.end()) {
    if (it->second.type == type.type) return true;
    Log::Error("Failed to register type '" + type.qualifiedName +
               "': the name is already taken by another type; register one of them under "
               "another name.");
    return false;
  }
  type.name = type.qualifiedName.substr(LastSegment(type.qualifiedName));
  byType_.try_emplace(type.type, type.qualifiedName);
  std::string key = type.qualifiedName;
  auto added = byName_.emplace(std::move(key), std::move(type)).first;
  bySimple_.emplace(added->second.name, &added->second);
  return true;
}

TypeRegistry::Lookup TypeRegistry::Resolve(std::string_view name) const {
  Lookup out;
  // "::Name" is the qualified name itself (a type outside any namespace, or written in full).
  const bool rooted = name.substr(0, 2) == "::";
  if (rooted) name.remove_prefix(2);
  if (name.empty()) return out;
  // A simple name always goes through the simple-name index, so that a type outside any
  // namespace does not silently win over a namesake inside one.
  if (rooted || name.find("::") != std::string_view::npos) {
    if (auto exact = byName_.find(name); exact != byName_.end()) {
      out.type = &exact->second;
      return out;
    }
    if (rooted) return out;
  }
  auto [first, last] = bySimple_.equal_range(name.substr(LastSegment(name)));
  // The common case, one match, allocates nothing.
  for (auto it = first; it != last; ++it) {
    const RegisteredType* entry = it->second;
    if (!EndsWithQualified(entry->qualifiedName, name)) continue;
    if (!out.type && out.candidates.empty()) {
      out.type = entry;
      continue;
    }
    if (out.type) out.candidates.push_back(out.type);
    out.type = nullptr;
    out.candidates.push_back(entry);
  }
  std::sort(out.candidates.begin(), out.candidates.end(),
            [](const RegisteredType* a, const RegisteredType* b) {
              return Display(a->qualifiedName) < Display(b->qualifiedName);
            });
  return out;
}

const RegisteredType* TypeRegistry::Find(std::string_view name) const {
  return Resolve(name).type;
}

const RegisteredType* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  if (it == byType_.end()) return nullptr;
  auto entry = byName_.find(it->second);
  return entry == byName_.end() ? nullptr : &entry->second;
}

std::string TypeRegistry::DescribeFailure(std::string_view name, const Lookup& lookup,
                                          TypeCategory category, std::string_view what) const {
  const std::string quoted = QuoteJson(name);
  if (lookup.candidates.size() > 1) {
    std::string list;
    for (size_t i = 0; i < lookup.candidates.size(); ++i) {
      if (i > 0) list += i + 1 == lookup.candidates.size() ? " and " : ", ";
      list += Display(lookup.candidates[i]->qualifiedName);
    }
    return "expected a " + std::string(what) + " name that stands for one type, found " + quoted +
           ", which names " + (lookup.candidates.size() == 2 ? "both " : "") + list +
           " (write the qualified name)";
  }
  std::vector<std::string_view> known;
  for (const auto& [qualified, type] : byName_)
    if (type.category == category) known.push_back(type.name);
  return "expected a registered " + std::string(what) + ", found " + quoted +
         DidYouMean(name, known);
}

std::vector<const RegisteredType*> TypeRegistry::All() const {
  std::vector<const RegisteredType*> out;
  out.reserve(byName_.size());
  for (const auto& [qualified, type] : byName_) out.push_back(&type);
  return out;
}

void TypeRegistry::ResetForTests() {
  TypeRegistry& r = Instance();
  r.byName_.clear();
  r.bySimple_.clear();
  r.byType_.clear();
}

}  // namespace Platform
