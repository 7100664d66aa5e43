// ObjectTemplate: a loaded template file (a prefab). It owns a prototype hierarchy that
// never comes alive and is in no open scene; Instantiate makes live copies of it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/app/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"

namespace Platform {

class Scene;
class SceneObject;
class Transform;

class ObjectTemplate final : public Object {
  PLATFORM_TYPE_NAME(ObjectTemplate)

 public:
  ObjectTemplate(std::string path, std::string name);
  ObjectTemplate(const ObjectTemplate&) = delete;
  ObjectTemplate& operator=(const ObjectTemplate&) = delete;
  ~ObjectTemplate() override;

  const std::string& path() const { return path_; }
  const std::string& name() const { return name_; }
  // The prototype's root object; copy it with Instantiate, never change or destroy it
  // (a destroyed root is a logic_error here rather than a dangling reference).
  SceneObject& root() const;

  // The object with a local id of the file, or a path of ids into nested template
  // instances ({5, 2}: object 2 of the template that object 5 instantiates); null when
  // there is no such object. `from` is the root of a copy to look in (default: the
  // prototype itself).
  SceneObject* Find(std::span<const int64_t> ids, SceneObject* from = nullptr) const;
  // The template that the object with this local id instantiates, null for a plain object.
  const ObjectTemplate* InstanceOf(int64_t id) const;

 private:
  friend class ObjectBuilder;
  friend class AssetDatabase;

  struct LocalObject {
    std::vector<uint32_t> childPath;  // sibling indices from the root
    const ObjectTemplate* instanceOf = nullptr;
  };
  // The child path of a path of ids, false when one of them is unknown.
  bool ChildPath(std::span<const int64_t> ids, std::vector<uint32_t>& out) const;

  std::string path_;
  std::string name_;
  std::unique_ptr<Scene> holder_;  // never loaded, so nothing in it comes alive
  Ref<SceneObject> root_;
  std::unordered_map<int64_t, LocalObject> ids_;
};

// Live copies of a template (with every reference inside the copy pointing into the copy).
SceneObject& Instantiate(const ObjectTemplate& original, Transform* parent = nullptr,
                         bool worldPositionStays = false);
SceneObject& Instantiate(const ObjectTemplate& original, const Vector3& position,
                         const Quaternion& rotation, Transform* parent = nullptr);

}  // namespace Platform
