// Copies: Instantiate builds the whole copy, lets the data layer remap its references,
// places it and only then brings it to life.
#include "platform/engine/Runtime.h"

#include <algorithm>
#include <string>

#include "platform/app/Log.h"
#include "platform/app/Math.h"
#include "platform/engine/Errors.h"
#include "platform/engine/RuntimeDetail.h"

namespace Platform {

using namespace RuntimeDetail;

// ---------------------------------------------------------------------------------
// Copies

std::unique_ptr<SceneObject> Runtime::CloneTree(const SceneObject& original, CloneMap& map) {
  // Depth-first copy of one object and its subtree. Only plain state is set here: no hook runs and
  // no scene is assigned, since InstantiateAt does that once the whole tree exists.
  std::unique_ptr<SceneObject> copy(new SceneObject(original.name_));
  copy->tag_ = original.tag_;
  copy->layer_ = original.layer_;
  copy->activeSelf_ = original.activeSelf_;
  copy->transform_.SetLocalPosition(original.transform_.localPosition());
  copy->transform_.SetLocalRotation(original.transform_.localRotation());
  copy->transform_.SetLocalScale(original.transform_.localScale());
  for (const auto& c : original.components_) {
    if (c->destroying_) continue;
    // A component without a clone function is logged and left out; the rest of the object is still
    // copied.
    if (!c->clone_) {
      Log::Error("Failed to copy '" + std::string(c->GetTypeName()) + "' of '" + original.name_ +
                 "': the component type cannot be copied.");
      continue;
    }
    std::unique_ptr<Component> cc = c->clone_(*c);
    // The clone function is handed on so that the copy can itself be copied later.
    cc->clone_ = c->clone_;
    cc->owner_ = copy.get();
    // The copy gets a sequence number of its own instead of sharing the original's.
    cc->sequence_ = NextComponentSequence();
    map.emplace_back(c.get(), cc.get());
    copy->components_.push_back(std::move(cc));
  }
  // Each original is paired with its copy, components before their object, and an object before
  // its children. An object with two components and one bare child gives four entries: component,
  // component, object, child.
  map.emplace_back(&original, copy.get());
  for (const auto& child : original.children_) {
    if (child->destroying_) continue;
    auto cc = CloneTree(*child, map);
    cc->parent_ = copy.get();
    copy->children_.push_back(std::move(cc));
  }
  return copy;
}

SceneObject& Runtime::Instantiate(const SceneObject& original, Transform* parent,
                                  bool worldPositionStays) {
  // The pose is read in the same space in which InstantiateAt will write it, so a copy under a
  // parent keeps either its world pose or its local numbers.
  Vector3 pos = worldPositionStays ? original.transform_.position() : original.transform_.localPosition();
  Quaternion rot = worldPositionStays ? original.transform_.rotation() : original.transform_.localRotation();
  return InstantiateAt(original, pos, rot, parent, worldPositionStays);
}

SceneObject& Runtime::Instantiate(const SceneObject& original, const Vector3& position,
                                  const Quaternion& rotation, Transform* parent) {
  return InstantiateAt(original, position, rotation, parent, true);
}

SceneObject& Runtime::InstantiateAt(const SceneObject& original, const Vector3& position,
                                    const Quaternion& rotation, Transform* parent, bool world) {
  CloneMap map;
  std::unique_ptr<SceneObject> copy = CloneTree(original, map);
  // Remapping needs the complete map, because a reference may point anywhere in the tree, and it
  // must come before PropagateActive so that no hook sees a reference to the original.
  if (cloneRemap_) cloneRemap_(map);
  SceneObject& result = *copy;
  SceneObject* parentObject = parent ? &parent->sceneObject() : nullptr;
  // A parent's scene wins over the target scene. TargetScene can throw, but nothing has been
  // inserted yet, so the copy is simply freed.
  Scene* scene = parentObject && parentObject->scene_ ? parentObject->scene_ : &TargetScene();
  // Insert without activating, place it, then bring it to life.
  result.parent_ = parentObject;
  std::vector<SceneObject*> subtree;
  CollectSubtree(result, subtree);
  for (SceneObject* s : subtree) s->scene_ = scene;
  if (parentObject) {
    parentObject->children_.push_back(std::move(copy));
  } else {
    scene->roots_.push_back(std::move(copy));
  }
  if (world) {
    result.transform_.SetPosition(position);
    result.transform_.SetRotation(rotation);
  } else {
    result.transform_.SetLocalPosition(position);
    result.transform_.SetLocalRotation(rotation);
  }
  // In a scene that is still being built, loaded_ is false, so a root copy stays inactive here and
  // wakes when ApplyPendingLoads propagates.
  PropagateActive(result);
  return result;
}

}  // namespace Platform
