// FrameSystem: what higher layers (input, tweens, physics, rendering) plug into the frame
// loop with, the phases they plug into and their fixed order inside a phase. Apart from
// Runtime.h so that a system's header needs nothing else of the runtime.
#pragma once

namespace Platform {

// The phases in which higher layers (input, tweens, physics, rendering) plug in.
enum class FramePhase { Input, Tweens, Physics, Render };

class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void Step(FramePhase phase) = 0;
  // Called once a bulk change of the hierarchy ends, when the system asked for it with
  // Runtime::SettleAfterBulkChange (see there).
  virtual void Settle() {}
};

// The fixed order of the engine's systems inside their phase, lower first; systems of
// equal order run in the order they were added. Written down here (and in docs/design.md)
// so that what writes a transform last never depends on which system was made first.
namespace SystemOrder {
inline constexpr int Default = 500;
inline constexpr int InputSources = 50;  // Input phase: what feeds events (a replayed script),
inline constexpr int EventSystem = 100;  //   then the event system that delivers them
inline constexpr int Tweens = 100;       // Tweens phase: tweens first,
inline constexpr int Animators = 200;    //   then animators, so an animated pose shows its clip
inline constexpr int PhysicsWorld = 100; // Physics
inline constexpr int Audio = 100;        // Render phase: audio first,
inline constexpr int RenderWorld = 900;  //   the renderer last, seeing everything
}  // namespace SystemOrder

}  // namespace Platform
