// Scene content and scene handles.
#include "platform/engine/Scene.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/SceneObject.h"

namespace Platform {

Scene::Scene(uint32_t id, std::string name, std::string path, int buildIndex)
    : id_(id), name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex) {}

// Defined here because the header only forward-declares SceneObject, and destroying the owned
// roots needs the full type.
Scene::~Scene() = default;

std::vector<SceneObject*> Scene::GetRootObjects() const {
  std::vector<SceneObject*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_)
    if (!r->isBeingDestroyed()) out.push_back(r.get());
  return out;
}

Scene* SceneHandle::get() const {
  // Id 0 is the default handle; the manager numbers its scenes from 1. Other ids are looked up on
  // every call, so a handle from a queued load starts to resolve once the load is applied.
  if (id_ == 0) return nullptr;
  Runtime* rt = Runtime::TryCurrent();
  return rt ? rt->scenes().Find(id_) : nullptr;
}

bool SceneHandle::isLoaded() const {
  Scene* s = get();
  return s && s->isLoaded();
}

std::string SceneHandle::name() const {
  Scene* s = get();
  return s ? s->name() : std::string();
}

std::string SceneHandle::path() const {
  Scene* s = get();
  return s ? s->path() : std::string();
}

int SceneHandle::buildIndex() const {
  Scene* s = get();
  // An invalid handle reads as -1, the same value as a scene that is not from the build list.
  return s ? s->buildIndex() : -1;
}

std::vector<SceneObject*> SceneHandle::GetRootObjects() const {
  Scene* s = get();
  return s ? s->GetRootObjects() : std::vector<SceneObject*>{};
}

}  // namespace Platform
