// WebMixer: the engine's mixer over the page's Web Audio. Clips are read from the game's
// packaged files and decoded by the browser once; a voice is a buffer source with a gain.
// Browsers let audio start only after the page was touched: until Unlock() (the host calls
// it on the first touch or click) one-off sounds are refused quietly and loops (the music)
// wait, starting on the first touch. Browser build only.
#pragma once

#include <map>
#include <string>

#include "platform/audio/Mixer.h"

namespace Platform {

class WebMixer final : public Mixer {
 public:
  VoiceId Play(const PlayRequest& request) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPaused(bool paused) override;
  void Advance(double seconds) override;
  float Length(const AudioClip& clip) override;

  // Creates or resumes the audio context; safe to call on every touch.
  void Unlock();

 private:
  // The browser's buffer id for a clip's file, decoding it on first use; 0 when unusable.
  int BufferFor(const AudioClip& clip);

  // Plays `request` as `voice`; false when its sound cannot be loaded.
  bool Start(VoiceId voice, const PlayRequest& request);

  std::map<std::string, int> buffers_;
  std::map<VoiceId, PlayRequest> waiting_;  // loops asked for before Unlock
  VoiceId nextVoice_ = 1;
  bool unlocked_ = false;
};

}  // namespace Platform
