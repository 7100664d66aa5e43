// The monkey (volleyrun --monkey SEED): random taps, drags, multi-finger touches, the space
// key, pause and resume, and the corner gestures of the debug and cheat menus, sent through
// the host's event path (a HostSession, as the window host has) in the input phase, before
// the event system. It draws from its own generator, never the game's, so the same seed
// sends the same events. When the game has shown no level change for a while it taps where
// START and Claim sit, as the autoplay bot would, so the run goes from level to level.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Runtime.h"
#include "platform/ui/InputEvent.h"

namespace Platform {
class EventSystem;
class HostSession;
class Object;
}  // namespace Platform
namespace Talvo::Hestor::Common::LevelManagement::Events {
struct LevelLoadCompletedEvent;
}

namespace App {

class Monkey final : public Platform::FrameSystem {
 public:
  Monkey(Platform::Runtime& runtime, Platform::EventSystem& events, uint32_t seed);
  ~Monkey() override;
  Monkey(const Monkey&) = delete;
  Monkey& operator=(const Monkey&) = delete;

  void Step(Platform::FramePhase phase) override;

  uint64_t eventsSent() const { return sent_; }
  uint64_t pauses() const { return pauses_; }
  uint64_t restartTaps() const { return restarts_; }
  // Levels the game loaded during the run, and the longest stretch of game time spent in
  // one level (up to now for the level in play): a stuck game shows as a long stretch.
  uint64_t levelsLoaded() const { return levelsLoaded_; }
  double longestInOneLevel() const;
  // Error lines the monkey's own taps are expected to cause: the cheat menu's coin grant
  // pressed with a text that is not a whole number. A --strict run does not fail on them.
  uint64_t expectedErrors() const;

 private:
  // A pointer the monkey holds down, with where it goes and when it lets go.
  struct Finger {
    int32_t id;
    Platform::Vector2 at, to;
    int framesLeft;
  };
  uint32_t Next();
  float Uniform(float min, float max);
  int Below(int n);
  Platform::Vector2 RandomPoint();
  void Send(const Platform::InputEvent& event);
  void StartSomething();
  void Tap(Platform::Vector2 at);
  void OnLevelLoaded(
      Platform::Object*,
      const Talvo::Hestor::Common::LevelManagement::Events::LevelLoadCompletedEvent&);

  class ErrorTally;

  Platform::Runtime& runtime_;
  std::unique_ptr<Platform::HostSession> host_;
  std::shared_ptr<ErrorTally> errors_;
  uint32_t s_[4];
  std::vector<Finger> fingers_;
  // Taps still to come of a corner gesture, one every few frames.
  int cornerTapsLeft_ = 0, cornerWait_ = 0;
  Platform::Vector2 corner_{0, 0};
  int32_t nextId_ = 0;
  int idleFrames_ = 0;
  uint64_t lastHash_ = 0;
  uint64_t sent_ = 0, pauses_ = 0, restarts_ = 0;
  uint64_t levelsLoaded_ = 0;
  double lastLoad_ = 0, longestInOneLevel_ = 0;  // game seconds (unscaled)
};

}  // namespace App
