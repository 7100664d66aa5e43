// ObjectBuilder: builds the objects of a scene or template file (objects with local ids,
// parents, poses, components and template instances with overrides) in the runtime's
// target scene. Internal to platform/assets.
#pragma once

#include <vector>

#include "platform/assets/LoadContext.h"

namespace Platform {

class ObjectTemplate;
class SceneObject;

class ObjectBuilder {
 public:
  // `target`: the template being built (its root and ids are filled in), null for a scene.
  ObjectBuilder(FileContext& context, ObjectTemplate* target);
  ~ObjectBuilder();
  ObjectBuilder(const ObjectBuilder&) = delete;
  ObjectBuilder& operator=(const ObjectBuilder&) = delete;

  // Every root made is added to `roots`, also when there are errors (the caller removes
  // them then). Errors go to the context.
  void Build(const JsonValue& document, std::vector<SceneObject*>& roots);

 private:
  struct Entry;
  void ReadEntries(const JsonValue& objects);
  std::vector<size_t> CreationOrder();
  void Create(Entry& entry, std::vector<SceneObject*>& roots);
  void CreateComponents(Entry& entry);
  void ReadProperties(const JsonValue& json, SceneObject& object);
  void ApplyFields();
  void ApplyOverrides(Entry& entry);
  void FillTemplateIds();
  void NoteBuiltObjects();

  FileContext& context_;
  ObjectTemplate* template_;
  ObjectScope scope_;
  std::vector<Entry> entries_;
};

}  // namespace Platform
