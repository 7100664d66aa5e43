// SdlMixer: the audio back end of interactive runs. Decodes WAV clips once, plays up
// to kMaxVoices voices at once with per-voice volume and pitch, and mixes them into
// the SDL audio device's stream (or, without a device, into buffers on request).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/Mixer.h"

namespace Platform {

class SdlMixer final : public Mixer {
 public:
  static constexpr int kMaxVoices = 32;

  // Opens the default playback device; null with the reason in `error` when there is none.
  static std::unique_ptr<SdlMixer> Open(std::filesystem::path assetsRoot, std::string* error);
  // A mixer that only mixes when Mix is called: no device, for tests.
  static std::unique_ptr<SdlMixer> CreateWithoutDevice(std::filesystem::path assetsRoot,
                                                       int sampleRate = 48000);
  ~SdlMixer() override;
  SdlMixer(const SdlMixer&) = delete;
  SdlMixer& operator=(const SdlMixer&) = delete;

  VoiceId Play(const PlayRequest& request) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPaused(bool paused) override;
  void Advance(double seconds) override;
  float Length(const AudioClip& clip) override;

  // Mixes `frames` interleaved stereo float frames into `out` (the device callback).
  void Mix(float* out, int frames);
  // Supplies the decoded sound of a clip path directly (generated sounds, tests):
  // interleaved stereo at the mixer's rate.
  void SetClipSamples(const std::string& path, std::vector<float> stereo);
  int sampleRate() const { return rate_; }
  size_t voiceCount() const;

 private:
  struct Samples {
    std::vector<float> stereo;
    size_t frames() const { return stereo.size() / 2; }
  };
  struct Voice {
    VoiceId id;
    std::shared_ptr<const Samples> samples;
    std::shared_ptr<const AudioClip> clip;  // held while it plays
    double position = 0;                    // in frames
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
    bool done = false;
  };

  SdlMixer(std::filesystem::path assetsRoot, int rate);
  std::shared_ptr<const Samples> Decode(const std::string& path, std::string* error);

  std::filesystem::path root_;
  int rate_;
  uint32_t device_ = 0;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::map<std::string, std::shared_ptr<const Samples>> cache_;
  VoiceId next_ = 1;
  bool paused_ = false;
  bool startedAudio_ = false;
};

}  // namespace Platform
