// AudioSource: plays clips for its scene object, one at a time with Play and any number
// at once with PlayOneShot, through the runtime's mixer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transient.h"

namespace Platform {

class AudioSource : public Component {
  PLATFORM_TYPE_NAME(AudioSource)

 public:
  AudioSource() = default;
  explicit AudioSource(std::shared_ptr<const AudioClip> clip) : clip(std::move(clip)) {}
  // A copy takes the settings, not the playing voices (voices_ is Transient).

  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  bool playOnAwake = false;  // play `clip` when first enabled
  bool mute = false;
  float pitch = 1.0f;

  // ---- Data ("clip", "loop", "playOnAwake", "mute", "pitch", "volume") ----
  // The sound file data names as "clip" ("audio/hit.wav"). When the source is created it
  // becomes `clip`, unless `clip` already plays that file; code that sets `clip` itself
  // leaves this empty.
  std::string clipPath;

  void Reflect(Visitor& v) override;
  // Turns the data into the clip and the clamped volume before anything plays.
  void EngineOnCreate() override;

  float volume() const { return volume_; }
  // Clamped to 0..1; applies to the voices already playing.
  void SetVolume(float volume);

  // (Re)starts `clip` from the beginning; without a clip nothing plays.
  void Play();
  // Plays a clip on top of whatever plays, at volume() × volumeScale.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  // Stops the clip and every one-shot of this source.
  void Stop();
  // True while the clip or a one-shot of this source plays.
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  VoiceId Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                bool oneShot);
  void Prune() const;

  Mixer* LiveMixer() const;

  float volume_ = 1.0f;
  // The voices this source plays; never copied.
  struct Voices {
    VoiceId main = 0;
    uint64_t mixerGeneration = 0;  // the mixer the voice ids belong to
    std::vector<VoiceId> oneShots;
    bool awoken = false;
  };
  mutable Transient<Voices> voices_;
};

}  // namespace Platform
