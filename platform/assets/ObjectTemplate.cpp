// Templates: the prototype's holder scene, id look-up and copies.
#include "platform/assets/ObjectTemplate.h"

#include <stdexcept>

#include "platform/assets/CloneRemap.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace Platform {

// The members are initialised in the order the header declares them, so holder_ must stay declared
// after path_ and name_: its initialiser reads both once the arguments have been moved into them.
ObjectTemplate::ObjectTemplate(std::string path, std::string name)
    : path_(std::move(path)),
      name_(std::move(name)),
      holder_(std::make_unique<Scene>(0, "(template) " + name_, path_, -1)) {}

// The holder scene deletes the prototype; it never came alive, so no hook runs.
ObjectTemplate::~ObjectTemplate() = default;

SceneObject& ObjectTemplate::root() const {
  SceneObject* root = root_.get();
  if (!root) {
    throw std::logic_error("Failed to use template '" + path_ +
                           "': its root object was destroyed; copy templates with Instantiate "
                           "and leave the template itself alone.");
  }
  return *root;
}

// Appends to `out` one nesting level at a time. If id 5 has child path {1, 0} and id 2 of its
// nested template has {3}, then {5, 2} gives {1, 0, 3}. Empty `ids` add nothing, which means the
// root. On false, `out` may already hold the outer levels' indices.
bool ObjectTemplate::ChildPath(std::span<const int64_t> ids, std::vector<uint32_t>& out) const {
  if (ids.empty()) return true;
  auto it = ids_.find(ids.front());
  if (it == ids_.end()) return false;
  out.insert(out.end(), it->second.childPath.begin(), it->second.childPath.end());
  if (ids.size() == 1) return true;
  if (!it->second.instanceOf) return false;
  return it->second.instanceOf->ChildPath(ids.subspan(1), out);
}

// An unknown id gives null too, just like a plain object.
const ObjectTemplate* ObjectTemplate::InstanceOf(int64_t id) const {
  auto it = ids_.find(id);
  return it == ids_.end() ? nullptr : it->second.instanceOf;
}

// The prototype's root must still exist even when `from` is given. The walk goes by sibling index,
// so in a copy whose children were reordered it can end at a different object.
SceneObject* ObjectTemplate::Find(std::span<const int64_t> ids, SceneObject* from) const {
  std::vector<uint32_t> path;
  if (!root_ || !ChildPath(ids, path)) return nullptr;
  Transform* t = &(from ? from : root_.get())->transform();
  for (uint32_t index : path) {
    if (index >= t->childCount()) return nullptr;
    t = t->GetChild(index);
  }
  return &t->sceneObject();
}

SceneObject& Instantiate(const ObjectTemplate& original, Transform* parent,
                         bool worldPositionStays) {
  Runtime& runtime = Runtime::Current();
  // Installed before the copy is made; a destroyed prototype makes root() throw before copying
  // starts.
  InstallCloneRemap(runtime);
  return runtime.Instantiate(original.root(), parent, worldPositionStays);
}

SceneObject& Instantiate(const ObjectTemplate& original, const Vector3& position,
                         const Quaternion& rotation, Transform* parent) {
  Runtime& runtime = Runtime::Current();
  InstallCloneRemap(runtime);
  return runtime.Instantiate(original.root(), position, rotation, parent);
}

}  // namespace Platform
