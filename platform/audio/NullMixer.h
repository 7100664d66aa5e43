// NullMixer: plays nothing, keeps each voice "playing" for its clip's length of frame
// time, and records the plays so that tests can count sounds. A headless game plays on one
// for hours, so the record is bounded: counts for the whole run, details of the latest plays.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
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

  // The latest plays in order, oldest first: every play while there have been at most
  // kHistoryLimit, later at least the last kHistoryLimit / 2.
  static constexpr size_t kHistoryLimit = 4096;
  const std::vector<Played>& history() const { return history_; }
  // Plays since the mixer was made, in all and of one clip.
  size_t playCount() const { return playCount_; }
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
  size_t playCount_ = 0;
  std::unordered_map<std::string, size_t> playsByClip_;
  std::vector<Voice> voices_;
  VoiceId next_ = 1;
  bool paused_ = false;
};

}  // namespace Platform
