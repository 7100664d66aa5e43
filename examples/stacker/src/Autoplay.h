// The autoplay bot: plays through the same pointer events a finger makes, so that a
// headless run covers the real input path. It looks at the level's current state and taps
// the button that state waits for: on the tutorial screen the reward upgrade when the money
// covers it, then START; in play the drop, timed over the tower; on the ending screen CLAIM.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/app/MathTypes.h"
#include "platform/engine/FrameSystem.h"

namespace Platform {
class Button;
class Runtime;
}  // namespace Platform

namespace Stacker {

class Autoplay final : public Platform::FrameSystem {
 public:
  // done() turns true once `levels` levels have been claimed (0: never).
  Autoplay(Platform::Runtime& runtime, int32_t levels);
  ~Autoplay() override;
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  void Step(Platform::FramePhase phase) override;
  // Levels whose reward was claimed and whose next level has loaded.
  int32_t levelsClaimed() const { return claimed_; }
  bool done() const { return wanted_ > 0 && claimed_ >= wanted_; }
  int32_t upgradesBought() const { return bought_; }

 private:
  void Tap(Platform::Button& button);

  Platform::Runtime& runtime_;
  int32_t wanted_;
  int32_t claimed_ = 0;
  int32_t bought_ = 0;
  bool sawEnding_ = false;
  double nextTapAt_ = 0;
  std::optional<Platform::Vector2> pendingUp_;
};

}  // namespace Stacker
