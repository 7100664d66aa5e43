// Component singletons: GlobalSingleton<T> (one for the whole application, kept
// across scene loads) and SceneSingleton<T> (one per scene, gone with its scene).
// Both find an existing instance in the loaded scenes or create one on first read.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ObjectOps.h"

namespace Platform {
class SceneObject;
}  // namespace Platform

namespace Platform {

namespace detail {

template <class T>
T* ResolveSingleton(Ref<T>& cache, const char* prefix, bool persist) {
  // Main-thread engine, but the read is re-entrant (creation reads it again), hence
  // a recursive lock.
  static std::recursive_mutex lock;
  std::lock_guard<std::recursive_mutex> guard(lock);
  // An instance on its way out (destroyed at the end of this frame, as an unloaded level
  // is) gives way to one that stays: in the frame a level is swapped both levels are
  // there, and the new level's instance is the one to use from then on.
  T* cached = cache.get();
  if (cached && !cached->isLeaving()) return cached;
  if (!HasCurrentRuntime()) return cached;
  std::string typeName(TypeNameOf<T>());
  auto found = FindObjectsOfType<T>();
  std::vector<T*> staying;
  for (T* t : found)
    if (!t->isLeaving()) staying.push_back(t);
  if (!staying.empty()) found = std::move(staying);
  if (cached && (found.empty() || found.front()->isLeaving())) return cached;
  if (found.size() > 1) {
    Log::Error("Found " + std::to_string(found.size()) + " instances of " + typeName +
               " in the loaded scenes; using the first one.");
  }
  if (!found.empty()) {
    cache = found.front();
    if (persist) DontDestroyOnLoad(found.front()->sceneObject().transform().root()->sceneObject());
    return found.front();
  }
  SceneObject& object = SceneObject::Create(std::string(prefix) + typeName);
  T& created = object.AddComponent<T>();
  if (!cache) cache = &created;
  if (persist) DontDestroyOnLoad(object);
  Log::Info("Created '" + object.name() + "' for the missing " + typeName + ".");
  return cache.get();
}

// The read both kinds share: none (with a warning) while quitting, else resolve.
template <class T>
T* ReadSingleton(Ref<T>& cache, const char* prefix, bool persist) {
  if (Application::isQuitting()) {
    Log::Warning("The instance of " + std::string(TypeNameOf<T>()) +
                 " is not available while the application is quitting.");
    return nullptr;
  }
  return ResolveSingleton<T>(cache, prefix, persist);
}

}  // namespace detail

template <class T>
class GlobalSingleton : public Component {
 public:
  // The one instance, found or created; none (with a warning) while quitting.
  static T* Instance() { return detail::ReadSingleton<T>(instance_, "(global singleton) ", true); }
  static bool HasInstance() { return static_cast<bool>(instance_); }
  static void ResetForTests() { instance_.reset(); }

  void EngineOnCreate() final {
    T* self = static_cast<T*>(this);
    if (T* existing = instance_.get(); existing && existing != self) {
      Log::Warning("Destroyed a second " + std::string(TypeNameOf<T>()) + " on '" + name() +
                   "'; the instance on '" + existing->name() + "' is kept.");
      DestroyImmediate(this);
      return;
    }
    if (!instance_) Instance();
    if (instance_.get() == self) DontDestroyOnLoad(transform().root()->sceneObject());
  }

 private:
  static inline Ref<T> instance_;
};

template <class T>
class SceneSingleton : public Component {
 public:
  // The instance of the loaded scenes, found or created; none while quitting. Once
  // its scene has been closed the next read finds or creates a new one.
  static T* Instance() { return detail::ReadSingleton<T>(instance_, "(scene singleton) ", false); }
  static bool HasInstance() { return static_cast<bool>(instance_); }
  static void ResetForTests() { instance_.reset(); }

 private:
  static inline Ref<T> instance_;
};

}  // namespace Platform
