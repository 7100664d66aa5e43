// Mixer: the sound back end behind audio sources (SDL audio in interactive runs,
// NullMixer when headless), so that nothing above it opens a device.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace Platform {

// One playing sound; 0 is none.
using VoiceId = uint64_t;

struct PlayRequest {
  // Held by the mixer while the voice plays.
  std::shared_ptr<const AudioClip> clip;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback rate
  bool loop = false;
  bool oneShot = false;
  uint64_t source = 0;  // the AudioSource's instance id, for diagnostics
};

class Mixer {
 public:
  virtual ~Mixer() = default;
  // Starts a voice; 0 when it cannot play (the reason is the mixer's to log).
  virtual VoiceId Play(const PlayRequest& request) = 0;
  virtual void Stop(VoiceId voice) = 0;
  // False once a voice has ended, was stopped, or was never started.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // The application went to the background (or came back).
  virtual void SetPaused(bool paused) = 0;
  // Called once per frame with the unscaled step, whatever the time scale: audio does
  // not slow down with the game.
  virtual void Advance(double seconds) = 0;
  // The clip's length in seconds, decoding it if needed; 0 when unknown.
  virtual float Length(const AudioClip& clip) = 0;
};

}  // namespace Platform
