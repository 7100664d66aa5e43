// Helpers shared by the parts of the runtime (Runtime.cpp, RuntimeLifecycle.cpp,
// RuntimeDestroy.cpp, RuntimeClone.cpp); internal to platform/engine.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Errors.h"
#include "platform/engine/Runtime.h"

namespace Platform::RuntimeDetail {

// Runs one hook of a component, reporting what escapes it.
template <class F>
inline void Guard(const char* operation, const Component& component, F&& call) {
  ErrorScope scope(operation, component);
  try {
    call();
  } catch (...) {
    ReportException(operation, component.name(), std::current_exception());
  }
}

inline void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
  out.push_back(&root);
  for (const auto& child : root.children()) CollectSubtree(*child, out);
}

// An object as a log line names it: a scene object by name, a component as
// "<type> of <object>".
inline std::string ObjectName(const Object& o) {
  if (auto* so = dynamic_cast<const SceneObject*>(&o)) return so->name();
  if (auto* c = dynamic_cast<const Component*>(&o))
    return std::string(c->GetTypeName()) + " of " + c->name();
  return std::string(o.GetTypeName());
}

inline std::vector<Component*> LiveComponents(const SceneObject& object) {
  std::vector<Component*> out;
  out.reserve(object.components().size());
  for (const auto& c : object.components()) out.push_back(c.get());
  return out;
}

}  // namespace Platform::RuntimeDetail
