// The runtime itself and its frame loop: phases, systems, the start and update passes,
// application events and the free object operations (the order is in Runtime.h and
// docs/design.md). Activation, destruction and copies are in files of their own.
#include "platform/engine/Runtime.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/engine/Errors.h"
#include "platform/engine/RuntimeDetail.h"

namespace Platform {

using namespace RuntimeDetail;

namespace {
Runtime* gCurrent = nullptr;
}  // namespace

Runtime::Runtime(RuntimeOptions options) : options_(options), previous_(gCurrent) {
  gCurrent = this;
}

Runtime::~Runtime() {
  // Tear every scene down with its callbacks while this runtime is still current.
  Runtime* saved = gCurrent;
  gCurrent = this;
  scenes_.CloseAll();
  routines_.Clear();
  graveyard_.clear();
  while (!services_.empty()) services_.pop_back();
  gCurrent = saved == this ? previous_ : saved;
}

Runtime& Runtime::Current() {
  if (!gCurrent) throw std::logic_error("No engine runtime is running; create a Platform::Runtime first.");
  return *gCurrent;
}

Runtime* Runtime::TryCurrent() { return gCurrent; }

// ---------------------------------------------------------------------------------
// Frame loop

void Runtime::Tick(double unscaledSeconds) {
  if (quit_) return;
  double step = std::clamp(unscaledSeconds, 0.0, options_.maxStep);
  // 1. time
  time_.frameCount++;
  time_.unscaledDeltaTime = static_cast<float>(step);
  time_.deltaTime = static_cast<float>(step * time_.timeScale);
  time_.time += step * time_.timeScale;
  time_.unscaledTime += step;
  time_.realtimeSinceStartup += step;
  // 2. scene loads queued during the previous frame
  scenes_.ApplyPendingLoads();
  // 3. input
  RunSystems(FramePhase::Input);
  // 4-5. start, update
  RunStartPhase();
  RunUpdatePass(false);
  // 6. routines
  routines_.ResumeFrame(time_.frameCount, time_.time, time_.realtimeSinceStartup);
  // 7-8. tweens, late update
  RunSystems(FramePhase::Tweens);
  RunUpdatePass(true);
  // 9-10. physics, render
  RunSystems(FramePhase::Physics);
  RunSystems(FramePhase::Render);
  // 11. end of frame
  routines_.ResumeEndOfFrame();
  ProcessDestroyQueue();
  scenes_.ApplyPendingCloses();
  CompactUpdateList();
  graveyard_.clear();
  Object::TidyFreeSlots();
  if (Application::quitRequested()) Quit();
}

void Runtime::RunFor(double seconds) {
  double target = time_.unscaledTime + seconds - 1e-9;
  while (time_.unscaledTime < target && !quit_) TickFixed();
}

void Runtime::RunFrames(uint64_t frames) {
  for (uint64_t i = 0; i < frames && !quit_; ++i) TickFixed();
}

void Runtime::RunSystems(FramePhase phase) {
  if (systems_.empty()) return;
  // A copy, since systems may add or remove systems; the scratch keeps its capacity
  // (a nested call, should there be one, gets an empty vector of its own).
  std::vector<SystemEntry> systems;
  systems.swap(systemScratch_);
  systems.clear();
  for (const SystemEntry& e : systems_)
    if (e.phase == phase) systems.push_back(e);
  for (const SystemEntry& entry : systems) {
    if (entry.phase != phase) continue;
    auto still = [&](const SystemEntry& e) { return e.system == entry.system && e.phase == phase; };
    if (std::find_if(systems_.begin(), systems_.end(), still) == systems_.end())
      continue;  // removed by an earlier system this frame
    try {
      entry.system->Step(phase);
    } catch (...) {
      ReportException("a frame system", "engine", std::current_exception());
    }
  }
  systems.clear();
  if (systemScratch_.empty()) systemScratch_.swap(systems);
}

void Runtime::AddSystem(FramePhase phase, FrameSystem* system, int order) {
  if (!system) return;
  auto after = std::find_if(systems_.begin(), systems_.end(), [&](const SystemEntry& e) {
    return e.phase > phase || (e.phase == phase && e.order > order);
  });
  systems_.insert(after, SystemEntry{phase, order, system});
}

void Runtime::RemoveSystem(FrameSystem* system) {
  std::erase_if(systems_, [&](const SystemEntry& entry) { return entry.system == system; });
  std::erase(settling_, system);
}

void Runtime::SettleAfterBulkChange(FrameSystem& system) {
  if (std::find(settling_.begin(), settling_.end(), &system) == settling_.end())
    settling_.push_back(&system);
}

void Runtime::SettleSystems() {
  // A system settles outside any bulk change; what it asks for meanwhile is settled too.
  while (!settling_.empty()) {
    FrameSystem* system = settling_.front();
    settling_.erase(settling_.begin());
    system->Settle();
  }
}

void Runtime::RunStartPhase() {
  if (pendingStart_.empty()) return;
  auto batch = std::move(pendingStart_);
  pendingStart_.clear();
  std::vector<Component*> live;
  for (auto& ref : batch)
    if (Component* c = ref.get()) live.push_back(c);
  std::sort(live.begin(), live.end(),
            [](Component* a, Component* b) { return a->sequence_ < b->sequence_; });
  std::vector<Component*> started;
  for (Component* c : live) {
    Ref<Component> alive(c);
    if (!alive) continue;  // destroyed by an earlier OnStart
    c->startQueued_ = false;
    if (c->started_ || !c->enabledState_) continue;
    c->started_ = true;
    Guard("OnStart", *c, [&] { c->OnStart(); });
    // One that disabled itself in OnStart joins when it is enabled again.
    if (alive && c->enabledState_) started.push_back(c);
  }
  JoinUpdateList(started);
}

void Runtime::RunUpdatePass(bool late) {
  MergeRejoining();
  updating_ = true;
  const std::string_view operation = late ? std::string_view("LateUpdate") : "Update";
  // Components that start later join at the next start phase, so the end is fixed for
  // this pass but for components enabled again during it (RejoinUpdateList moves the
  // cursor and the end); disabled and destroyed ones leave a null hole.
  updateEnd_ = updateList_.size();
  for (updateCursor_ = 0; updateCursor_ < updateEnd_; ++updateCursor_) {
    Component* c = updateList_[updateCursor_];
    if (!c || !c->enabledState_) continue;
    if (late ? c->baseLateUpdate_ : c->baseUpdate_) {
      // Neither hook of its class does anything: off the list for good.
      if (c->baseUpdate_ && c->baseLateUpdate_) LeaveUpdateList(*c);
      continue;
    }
    ErrorScope scope(operation, *c);
    try {
      if (late) {
        c->LateUpdate();
      } else {
        c->Update();
      }
    } catch (...) {
      ReportException(operation, c->name(), std::current_exception());
    }
  }
  updating_ = false;
}

void Runtime::JoinUpdateList(std::vector<Component*>& started) {
  MergeRejoining();
  if (started.empty()) return;
  CompactUpdateList();
  auto bySequence = [](Component* a, Component* b) { return a->sequence_ < b->sequence_; };
  bool appendOnly = updateList_.empty() || updateList_.back()->sequence_ < started.front()->sequence_;
  size_t middle = updateList_.size();
  updateList_.insert(updateList_.end(), started.begin(), started.end());
  if (!appendOnly) {
    std::inplace_merge(updateList_.begin(), updateList_.begin() + static_cast<long>(middle),
                       updateList_.end(), bySequence);
    middle = 0;
  }
  for (size_t i = middle; i < updateList_.size(); ++i)
    updateList_[i]->updateSlot_ = static_cast<int32_t>(i);
}

void Runtime::LeaveUpdateList(Component& component) {
  if (component.updateSlot_ == -2) {
    std::erase(rejoining_, &component);
    component.updateSlot_ = -1;
    return;
  }
  if (component.updateSlot_ < 0) return;
  updateList_[static_cast<size_t>(component.updateSlot_)] = nullptr;
  component.updateSlot_ = -1;
  updateListHoles_ = true;
}

void Runtime::RejoinUpdateList(Component& component) {
  if (component.updateSlot_ != -1 || !component.started_ || component.destroying_) return;
  if (component.baseUpdate_ && component.baseLateUpdate_) return;  // nothing to call
  if (!updating_) {
    component.updateSlot_ = -2;
    rejoining_.push_back(&component);
    return;
  }
  // In the running pass: before the first component created after it. Holes stay
  // where they are, so the slots of everything after the insertion move up by one.
  size_t at = 0;
  for (size_t i = updateList_.size(); i > 0; --i) {
    const Component* other = updateList_[i - 1];
    if (other && other->sequence_ < component.sequence_) {
      at = i;
      break;
    }
  }
  updateList_.insert(updateList_.begin() + static_cast<long>(at), &component);
  for (size_t i = at; i < updateList_.size(); ++i)
    if (updateList_[i]) updateList_[i]->updateSlot_ = static_cast<int32_t>(i);
  if (at <= updateCursor_) ++updateCursor_;  // its turn has passed in this pass
  ++updateEnd_;
}

void Runtime::MergeRejoining() {
  if (rejoining_.empty()) return;
  CompactUpdateList();
  auto bySequence = [](Component* a, Component* b) { return a->sequence_ < b->sequence_; };
  std::sort(rejoining_.begin(), rejoining_.end(), bySequence);
  const size_t middle = updateList_.size();
  updateList_.insert(updateList_.end(), rejoining_.begin(), rejoining_.end());
  rejoining_.clear();
  std::inplace_merge(updateList_.begin(), updateList_.begin() + static_cast<long>(middle),
                     updateList_.end(), bySequence);
  for (size_t i = 0; i < updateList_.size(); ++i)
    updateList_[i]->updateSlot_ = static_cast<int32_t>(i);
}

void Runtime::CompactUpdateList() {
  if (!updateListHoles_) return;
  std::erase(updateList_, nullptr);
  for (size_t i = 0; i < updateList_.size(); ++i)
    updateList_[i]->updateSlot_ = static_cast<int32_t>(i);
  updateListHoles_ = false;
}

// ---------------------------------------------------------------------------------
// Application events

void Runtime::Quit() {
  if (quit_) return;
  quit_ = true;
  Application::SetQuitting(true);
  for (Component* c : FindObjectsOfType<Component>(true)) {
    Ref<Component> alive(c);
    if (alive) Guard("OnApplicationQuit", *c, [&] { c->OnApplicationQuit(); });
  }
  try {
    quitting.Invoke();
  } catch (...) {
    ReportException("a quit callback", "engine", std::current_exception());
  }
}

void Runtime::SetPaused(bool paused) {
  for (Component* c : FindObjectsOfType<Component>(true)) {
    Ref<Component> alive(c);
    if (alive) Guard("OnApplicationPause", *c, [&] { c->OnApplicationPause(paused); });
  }
}

// ---------------------------------------------------------------------------------
// Free functions

std::vector<SceneObject*> Runtime::LiveRootObjects() const {
  std::vector<SceneObject*> out;
  for (Scene* scene : scenes_.LiveScenes()) {
    std::vector<SceneObject*> roots = scene->GetRootObjects();
    out.insert(out.end(), roots.begin(), roots.end());
  }
  return out;
}

bool HasCurrentRuntime() { return Runtime::TryCurrent() != nullptr; }

std::vector<SceneObject*> LiveRootObjects() { return Runtime::Current().LiveRootObjects(); }

void Destroy(Object* object, float delaySeconds) { Runtime::Current().Destroy(object, delaySeconds); }
void DestroyImmediate(Object* object) { Runtime::Current().DestroyImmediate(object); }
void DontDestroyOnLoad(SceneObject& object) { Runtime::Current().DontDestroyOnLoad(object); }
SceneObject& Instantiate(const SceneObject& original, Transform* parent, bool worldPositionStays) {
  return Runtime::Current().Instantiate(original, parent, worldPositionStays);
}
SceneObject& Instantiate(const SceneObject& original, const Vector3& position,
                         const Quaternion& rotation, Transform* parent) {
  return Runtime::Current().Instantiate(original, position, rotation, parent);
}

}  // namespace Platform
