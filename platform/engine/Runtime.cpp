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
  auto systems = systems_;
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
    if (alive) started.push_back(c);
  }
  JoinUpdateList(started);
}

void Runtime::RunUpdatePass(bool late) {
  updating_ = true;
  const char* operation = late ? "LateUpdate" : "Update";
  // Components that start later join at the next start phase, so the size is fixed
  // for this pass; destroyed ones leave a null hole.
  const size_t n = updateList_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = updateList_[i];
    if (!c || !c->enabledState_) continue;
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
  if (component.updateSlot_ < 0) return;
  updateList_[static_cast<size_t>(component.updateSlot_)] = nullptr;
  component.updateSlot_ = -1;
  updateListHoles_ = true;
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
