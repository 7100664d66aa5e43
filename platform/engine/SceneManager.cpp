// Scene loading and closing, applied at the frame boundaries the Runtime chooses.
#include "platform/engine/SceneManager.h"

#include <algorithm>

#include "platform/app/Log.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneObject.h"

namespace Platform {
namespace {

// The name runs from the last slash to the first dot after it, so "levels/Intro.scene.json" gives
// "Intro", and a name that itself contains a dot is cut short there.
std::string NameFromPath(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = file.find('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

}  // namespace

// The persistent scene is held apart from scenes_, so sceneCount, the lookups by name and the
// closing loops never reach it; only Find and LiveScenes include it.
SceneManager::SceneManager() {
  persistent_ = std::make_unique<Scene>(nextId_++, "DontDestroyOnLoad", "", -1);
  persistent_->loaded_ = true;
  // There is always an open scene for objects to go to, until the first load replaces it.
  Scene& initial = CreateScene("Untitled", "", -1);
  initial.loaded_ = true;
  activeId_ = initial.id_;
}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Current() { return Runtime::Current().scenes(); }

void SceneManager::SetBuildList(std::vector<SceneDefinition> scenes) {
  buildList_ = std::move(scenes);
}

// Accepts a full path or the short name. When two entries share a short name, the lower index
// wins.
int SceneManager::BuildIndexOf(std::string_view pathOrName) const {
  for (size_t i = 0; i < buildList_.size(); ++i) {
    if (buildList_[i].path == pathOrName || NameFromPath(buildList_[i].path) == pathOrName)
      return static_cast<int>(i);
  }
  return -1;
}

SceneHandle SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    Log::Error("Failed to load scene at build index " + std::to_string(buildIndex) +
               ": the build list has " + std::to_string(buildList_.size()) + " scene(s).");
    return {};
  }
  // The id is reserved now and the scene is created under it in ApplyPendingLoads. Until then the
  // returned handle resolves to nothing, and it stays that way if the build fails.
  uint32_t id = nextId_++;
  pendingLoads_.push_back({buildIndex, mode, id});
  return SceneHandle(id);
}

SceneHandle SceneManager::LoadScene(std::string_view pathOrName, LoadSceneMode mode) {
  int index = BuildIndexOf(pathOrName);
  if (index < 0) {
    Log::Error("Failed to load scene '" + std::string(pathOrName) +
               "': it is not in the build list.");
    return {};
  }
  return LoadScene(index, mode);
}

bool SceneManager::UnloadSceneAsync(SceneHandle handle) {
  Scene* scene = handle.get();
  if (!scene || scene == persistent_.get()) {
    Log::Warning("Failed to close scene '" + handle.name() + "': it is not an open scene.");
    return false;
  }
  if (scene->closing_) return true;
  int open = 0;
  for (auto& s : scenes_) open += s->closing_ ? 0 : 1;
  // Scenes already closing do not count as open. With A and B open, closing A passes (2 open) but
  // closing B right after is refused (1 open), unless a queued load is there to follow it.
  if (open <= 1 && pendingLoads_.empty()) {
    Log::Warning("Failed to close scene '" + scene->name() +
                 "': it is the last open scene; load another one first.");
    return false;
  }
  scene->closing_ = true;
  pendingCloses_.push_back(scene->id_);
  return true;
}

SceneHandle SceneManager::GetActiveScene() const { return SceneHandle(activeId_); }

bool SceneManager::SetActiveScene(SceneHandle handle) {
  Scene* scene = handle.get();
  if (!scene || scene == persistent_.get() || !scene->loaded_) return false;
  SceneHandle previous = GetActiveScene();
  activeId_ = scene->id_;
  // Runs after activeId_ has changed, so a handler that asks for the active scene gets the new
  // one. Choosing the scene that is already active raises nothing.
  if (!(previous == handle)) activeSceneChanged.Invoke(previous, handle);
  return true;
}

SceneHandle SceneManager::GetSceneByPath(std::string_view path) const {
  for (auto& s : scenes_)
    if (s->path_ == path && !s->closing_) return SceneHandle(s->id_);
  return {};
}

SceneHandle SceneManager::GetSceneByName(std::string_view name) const {
  for (auto& s : scenes_)
    if (s->name_ == name && !s->closing_) return SceneHandle(s->id_);
  return {};
}

SceneHandle SceneManager::GetSceneByBuildIndex(int buildIndex) const {
  // Scenes made without a build list entry carry index -1; the check for >= 0 keeps a query for -1
  // from matching them.
  for (auto& s : scenes_)
    if (s->buildIndex_ == buildIndex && buildIndex >= 0 && !s->closing_) return SceneHandle(s->id_);
  return {};
}

int SceneManager::sceneCount() const { return static_cast<int>(scenes_.size()); }

SceneHandle SceneManager::GetSceneAt(int index) const {
  if (index < 0 || index >= sceneCount()) return {};
  return SceneHandle(scenes_[static_cast<size_t>(index)]->id_);
}

SceneHandle SceneManager::persistentScene() const { return SceneHandle(persistent_->id_); }

// Unlike the lookups by name, path and build index, this also finds scenes that are closing or
// still being built.
Scene* SceneManager::Find(uint32_t id) const {
  if (persistent_ && persistent_->id_ == id) return persistent_.get();
  for (auto& s : scenes_)
    if (s->id_ == id) return s.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::LiveScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_)
    if (s->loaded_) out.push_back(s.get());
  if (persistent_) out.push_back(persistent_.get());
  return out;
}

// The scene starts with loaded_ false, which the caller must set. The reference survives later
// growth of scenes_, because the vector holds pointers.
Scene& SceneManager::CreateScene(std::string name, std::string path, int buildIndex) {
  scenes_.push_back(std::make_unique<Scene>(nextId_++, std::move(name), std::move(path), buildIndex));
  return *scenes_.back();
}

void SceneManager::Close(Scene& scene) {
  Runtime& rt = Runtime::Current();
  scene.closing_ = true;
  // The content goes while the scene is still listed and loaded, so OnDestroy can still resolve
  // its handle. The sceneUnloaded handlers can too, but they see it as not loaded.
  rt.DestroySceneContent(scene);
  scene.loaded_ = false;
  SceneHandle handle(scene.id_);
  sceneUnloaded.Invoke(handle);
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == &scene; });
  // This frees the scene, so the check of the active id below uses the handle copied earlier.
  if (it != scenes_.end()) scenes_.erase(it);
  if (activeId_ == handle.id()) activeId_ = 0;
}

void SceneManager::EnsureActiveScene() {
  // Assigns activeId_ directly in the cases below, so activeSceneChanged is not raised from here.
  if (Find(activeId_) && activeId_ != persistent_->id_) return;
  for (auto& s : scenes_) {
    if (s->loaded_ && !s->closing_) {
      activeId_ = s->id_;
      return;
    }
  }
  // Never leave the game without a scene to create objects in.
  Scene& fresh = CreateScene("Untitled", "", -1);
  fresh.loaded_ = true;
  activeId_ = fresh.id_;
}

void SceneManager::ApplyPendingLoads() {
  if (pendingLoads_.empty()) return;
  Runtime& rt = Runtime::Current();
  // Taken out of the member first: a load requested by a callback during this loop lands in the
  // fresh list and waits for the next call.
  auto loads = std::move(pendingLoads_);
  pendingLoads_.clear();
  for (const PendingLoad& load : loads) {
    const SceneDefinition& def = buildList_[static_cast<size_t>(load.buildIndex)];
    if (load.mode == LoadSceneMode::Single) {
      while (!scenes_.empty()) Close(*scenes_.front());
      // The queued closes named scenes that the loop above has just closed.
      pendingCloses_.clear();
    }
    scenes_.push_back(
        std::make_unique<Scene>(load.id, NameFromPath(def.path), def.path, load.buildIndex));
    Scene& scene = *scenes_.back();
    // While this is set, TargetScene sends new objects here. The scene is not loaded yet, so its
    // roots stay inactive and no OnCreate runs until the build has finished.
    rt.SetBuildingScene(&scene);
    bool built = true;
    std::string reason;
    try {
      if (def.build) def.build(scene);
    } catch (const ReportedError& e) {
      built = false;
      reason = e.what();
    } catch (...) {
      built = false;
      reason = "Failed to load scene '" + def.path + "': " + ExceptionMessage(std::current_exception()) + ".";
      Log::Error(reason);
    }
    rt.SetBuildingScene(nullptr);
    if (!built) {
      // Nothing half-built stays: tear down what the builder made.
      rt.DestroySceneContent(scene);
      auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == &scene; });
      scenes_.erase(it);
      // A failed Single load has already closed every other scene, so this may have to open an
      // empty one.
      EnsureActiveScene();
      // Last: the handler may replace this entry of the build list and load it again.
      if (loadFailed) loadFailed(load.buildIndex, reason);
      continue;
    }
    // Must come first: SetActiveScene refuses a scene that is not loaded, and PropagateActive
    // takes this flag as the parent state of the roots. The scene becomes active before the roots
    // wake, so what their OnCreate makes goes into it.
    scene.loaded_ = true;
    SceneHandle handle(scene.id_);
    if (load.mode == LoadSceneMode::Single || !Find(activeId_)) SetActiveScene(handle);
    for (SceneObject* root : scene.GetRootObjects()) rt.PropagateActive(*root);
    sceneLoaded.Invoke(handle, load.mode);
  }
}

// A load already queued holds only the index, so it builds the new definition. Scenes that are
// open keep their own name and path.
void SceneManager::ReplaceBuildListEntry(int buildIndex, SceneDefinition scene) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return;
  buildList_[static_cast<size_t>(buildIndex)] = std::move(scene);
}

void SceneManager::ApplyPendingCloses() {
  if (pendingCloses_.empty()) return;
  auto closes = std::move(pendingCloses_);
  pendingCloses_.clear();
  for (uint32_t id : closes) {
    // An id whose scene has gone in the meantime resolves to null and is skipped.
    Scene* scene = Find(id);
    if (scene && scene != persistent_.get()) Close(*scene);
  }
  EnsureActiveScene();
}

// Leaves no open scene and picks no new active one. Ordinary scenes close newest first; the
// persistent scene is emptied last but stays allocated.
void SceneManager::CloseAll() {
  pendingLoads_.clear();
  pendingCloses_.clear();
  while (!scenes_.empty()) Close(*scenes_.back());
  if (persistent_) Runtime::Current().DestroySceneContent(*persistent_);
}

}  // namespace Platform
