// The per-runtime list of running routines and the two phases that resume them.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace Platform {

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineHandle Start(Component& host, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component& host);
  bool IsRunning(RoutineHandle handle) const;
  size_t runningCount() const { return byId_.size(); }

  // The routine phase (after Update) and the end-of-frame phase.
  void ResumeFrame(uint64_t frame, double gameTime, double realTime);
  void ResumeEndOfFrame();
  void Clear();

 private:
  struct Entry {
    uint64_t id = 0;
    Routine::Handle handle;
    Component* host = nullptr;  // compared by address; liveness via hostRef
    Ref<Component> hostRef;
    bool running = false;
    bool stopRequested = false;
    bool dead = false;
  };
  void Step(Entry& entry);
  void Finish(Entry& entry);
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<uint64_t, Entry*> byId_;
  uint64_t nextId_ = 1;
  int walking_ = 0;
  bool needsCompact_ = false;
};

}  // namespace Platform
