// AudioSystem: one runtime's mixer (a NullMixer until a host installs a real one),
// advanced once per frame with the unscaled step.
#pragma once

#include <memory>

#include "platform/audio/Mixer.h"
#include "platform/engine/Runtime.h"

namespace Platform {

class AudioSystem final : public FrameSystem {
 public:
  static AudioSystem& Current();
  static AudioSystem& Of(Runtime& runtime);
  static AudioSystem* Find(Runtime& runtime);

  explicit AudioSystem(Runtime& runtime);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  Mixer& mixer() { return *mixer_; }
  // Installs the back end; null installs a NullMixer. Voices of the old mixer end.
  void SetMixer(std::unique_ptr<Mixer> mixer);
  // Bumps when the mixer is replaced, so that sources drop voice ids of the old one.
  uint64_t mixerGeneration() const { return generation_; }

  void Step(FramePhase phase) override;

  // The player's sound switch: while muted every source plays silently (voices keep their
  // place, so sound comes back mid-clip). Applies to the voices already playing.
  bool muted() const { return muted_; }
  void SetMuted(bool muted);

 private:
  bool muted_ = false;
  Runtime& runtime_;
  std::unique_ptr<Mixer> mixer_;
  uint64_t generation_ = 1;
};

}  // namespace Platform
