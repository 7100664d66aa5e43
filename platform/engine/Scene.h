// Scenes: a scene owns its root scene objects. SceneHandle is the value type game
// code keeps; it reads as invalid once its scene has been closed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ChildList.h"

namespace Platform {

class SceneObject;

class Scene {
 public:
  Scene(uint32_t id, std::string name, std::string path, int buildIndex);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  uint32_t id() const { return id_; }
  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  int buildIndex() const { return buildIndex_; }
  // True once its content is built and live; false while loading or closing.
  bool isLoaded() const { return loaded_; }
  size_t rootCount() const { return roots_.size(); }
  std::vector<SceneObject*> GetRootObjects() const;

 private:
  friend class SceneObject;
  friend class Transform;
  friend class Runtime;
  friend class SceneManager;

  uint32_t id_;
  std::string name_;
  std::string path_;
  int buildIndex_;
  bool loaded_ = false;
  bool closing_ = false;
  ChildList roots_;
};

class SceneHandle {
 public:
  SceneHandle() = default;
  explicit SceneHandle(uint32_t id) : id_(id) {}

  // The scene, or null when it was never loaded or has been closed.
  Scene* get() const;
  bool IsValid() const { return get() != nullptr; }
  bool isLoaded() const;
  std::string name() const;
  std::string path() const;
  int buildIndex() const;
  uint32_t id() const { return id_; }
  std::vector<SceneObject*> GetRootObjects() const;

  friend bool operator==(const SceneHandle&, const SceneHandle&) = default;

 private:
  uint32_t id_ = 0;
};

}  // namespace Platform
