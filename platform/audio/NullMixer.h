// NullMixer: plays nothing, keeps each voice "playing" for its clip's length of frame
// time, and records every play so that tests can count sounds.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/Mixer.h"

namespace Platform {

class NullMixer final : public Mixer {
 public:
  struct Played {
    std::string clip;  // the clip's name
    float volume;
    bool oneShot;
    bool loop;
  };

  VoiceId Play(const PlayRequest& request) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPaused(bool paused) override { paused_ = paused; }
  void Advance(double seconds) override;
  float Length(const AudioClip& clip) override { return clip.length; }

  // Every play in order.
  const std::vector<Played>& history() const { return history_; }
  size_t playCount() const { return history_.size(); }
  size_t PlayCount(const std::string& clipName) const;
  size_t activeVoices() const { return voices_.size(); }
  float VolumeOf(VoiceId voice) const;

 private:
  struct Voice {
    VoiceId id;
    double remaining;  // seconds; a clip of unknown length ends at the next Advance
    float volume;
    bool loop;
  };
  std::vector<Played> history_;
  std::vector<Voice> voices_;
  VoiceId next_ = 1;
  bool paused_ = false;
};

}  // namespace Platform
