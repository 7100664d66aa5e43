// Audio sources: the main voice and one-shots on the runtime's mixer.
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/app/Log.h"
#include "platform/assets/AssetPath.h"
#include "platform/assets/Visitor.h"
#include "platform/audio/AudioSystem.h"

namespace Platform {

AudioSource::AudioSource(const AudioSource& other) : Component(other) {
  *this = other;
}

AudioSource& AudioSource::operator=(const AudioSource& other) {
  Component::operator=(other);
  clip = other.clip;
  clipPath = other.clipPath;
  loop = other.loop;
  playOnAwake = other.playOnAwake;
  mute = other.mute;
  pitch = other.pitch;
  volume_ = other.volume_;
  return *this;
}

void AudioSource::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("clip", clipPath, AudioClipFile);
  v.Field("loop", loop);
  v.Field("playOnAwake", playOnAwake);
  v.Field("mute", mute);
  v.Field("pitch", pitch);
  v.Field("volume", volume_);
}

void AudioSource::EngineOnCreate() {
  SetVolume(volume_);
  if (clipPath.empty()) return;
  std::string reason;
  std::optional<std::string> path = NormalizeAssetPath(clipPath, reason);
  if (!path) {
    Log::Error("Failed to set the clip of '" + name() +
               "': AudioSource.clip: expected a path inside the assets folder, found \"" +
               clipPath + "\" (" + reason + ").");
    return;
  }
  if (clip && clip->path == *path) return;
  auto loaded = std::make_shared<AudioClip>();
  loaded->name = AssetStem(*path);
  loaded->path = std::move(*path);
  clip = std::move(loaded);
}

Mixer* AudioSource::LiveMixer() const {
  Runtime* runtime = Runtime::TryCurrent();
  AudioSystem* system = runtime ? AudioSystem::Find(*runtime) : nullptr;
  if (!system || system->mixerGeneration() != mixerGeneration_) return nullptr;
  return &system->mixer();
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (Mixer* m = LiveMixer()) {
    if (main_) m->SetVolume(main_, mute ? 0 : volume_);
  }
}

VoiceId AudioSource::Start(const std::shared_ptr<const AudioClip>& c, float v, bool looping,
                           bool oneShot) {
  if (!c || !isActiveAndEnabled()) return 0;
  AudioSystem& system = AudioSystem::Current();
  if (system.mixerGeneration() != mixerGeneration_) {
    // Ids of a replaced mixer mean nothing to the new one.
    main_ = 0;
    oneShots_.clear();
    mixerGeneration_ = system.mixerGeneration();
  }
  PlayRequest request;
  request.clip = c;
  request.volume = mute ? 0 : std::clamp(v, 0.0f, 1.0f);
  request.pitch = pitch;
  request.loop = looping;
  request.oneShot = oneShot;
  request.source = GetInstanceID();
  return system.mixer().Play(request);
}

void AudioSource::Play() {
  if (Mixer* m = LiveMixer(); m && main_) m->Stop(main_);
  main_ = Start(clip, volume_, loop, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> c, float volumeScale) {
  Prune();
  if (VoiceId v = Start(c, volume_ * volumeScale, false, true)) oneShots_.push_back(v);
}

void AudioSource::Stop() {
  if (Mixer* m = LiveMixer()) {
    if (main_) m->Stop(main_);
    for (VoiceId v : oneShots_) m->Stop(v);
  }
  main_ = 0;
  oneShots_.clear();
}

void AudioSource::Prune() const {
  Mixer* m = LiveMixer();
  if (!m) {
    oneShots_.clear();
    return;
  }
  std::erase_if(oneShots_, [m](VoiceId v) { return !m->IsPlaying(v); });
}

bool AudioSource::isPlaying() const {
  Mixer* m = LiveMixer();
  if (!m) return false;
  if (main_ && m->IsPlaying(main_)) return true;
  Prune();
  return !oneShots_.empty();
}

void AudioSource::OnEnable() {
  if (!awoken_) {
    awoken_ = true;
    if (playOnAwake) Play();
  }
}

void AudioSource::OnDisable() {
  Stop();
}

}  // namespace Platform
