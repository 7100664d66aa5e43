// SceneManager: the build list, loading scenes by index or path in replace or add
// mode (applied at the start of the next frame), closing scenes (at the end of the
// frame) and the persistent scene of objects that survive loads.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Callbacks.h"
#include "platform/engine/Scene.h"

namespace Platform {

enum class LoadSceneMode { Single, Additive };

// One scene of the build list: its path and how its content is built. The builder
// creates the scene's objects; they come alive together when it returns.
struct SceneDefinition {
  std::string path;
  std::function<void(Scene&)> build;
};

class SceneManager {
 public:
  SceneManager();
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // The current runtime's manager; the static calls below forward to it.
  static SceneManager& Current();

  void SetBuildList(std::vector<SceneDefinition> scenes);
  // A new definition for one entry (an index outside the list is ignored).
  void ReplaceBuildListEntry(int buildIndex, SceneDefinition scene);
  // Called when a scene of the build list failed to build, after what it made is gone,
  // with the reason (logged already).
  std::function<void(int buildIndex, const std::string& reason)> loadFailed;
  int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
  // The build index of a path or scene name, -1 when it is not in the build list.
  int BuildIndexOf(std::string_view pathOrName) const;

  // Queues a load; it is applied at the start of the next frame. Returns the handle
  // the scene will have, or an invalid handle (with an error logged) when the index
  // or path is not in the build list.
  SceneHandle LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  SceneHandle LoadScene(std::string_view pathOrName, LoadSceneMode mode = LoadSceneMode::Single);
  // Queues a scene to close at the end of this frame. False (and a warning) for an
  // invalid handle, the persistent scene, or the last loaded scene.
  bool UnloadSceneAsync(SceneHandle scene);

  SceneHandle GetActiveScene() const;
  bool SetActiveScene(SceneHandle scene);
  SceneHandle GetSceneByPath(std::string_view path) const;
  SceneHandle GetSceneByName(std::string_view name) const;
  SceneHandle GetSceneByBuildIndex(int buildIndex) const;
  // Open scenes in load order, the persistent scene excluded.
  int sceneCount() const;
  SceneHandle GetSceneAt(int index) const;
  SceneHandle persistentScene() const;
  bool hasPendingLoads() const { return !pendingLoads_.empty(); }

  Callbacks<SceneHandle, LoadSceneMode> sceneLoaded;
  Callbacks<SceneHandle> sceneUnloaded;
  Callbacks<SceneHandle, SceneHandle> activeSceneChanged;

  Scene* Find(uint32_t id) const;
  // Scenes whose objects are live: every open scene plus the persistent one.
  std::vector<Scene*> LiveScenes() const;

  // Frame phases, called by the Runtime.
  void ApplyPendingLoads();
  void ApplyPendingCloses();
  // Destroys every scene's content (shutdown).
  void CloseAll();

 private:
  struct PendingLoad {
    int buildIndex;
    LoadSceneMode mode;
    uint32_t id;
  };
  Scene& CreateScene(std::string name, std::string path, int buildIndex);
  void Close(Scene& scene);
  void EnsureActiveScene();

  std::vector<SceneDefinition> buildList_;
  std::vector<std::unique_ptr<Scene>> scenes_;  // open scenes in load order
  std::unique_ptr<Scene> persistent_;
  std::vector<PendingLoad> pendingLoads_;
  std::vector<uint32_t> pendingCloses_;
  uint32_t activeId_ = 0;
  uint32_t nextId_ = 1;
};

}  // namespace Platform
