// Audio sources: the main voice and one-shots on the runtime's mixer.
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/app/Log.h"
#include "platform/assets/AssetPath.h"
#include "platform/assets/Visitor.h"
#include "platform/audio/AudioSystem.h"

namespace Platform {

void AudioSource::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("clip", clipPath, AudioClipFile);
  v.Field("loop", loop);
  v.Field("playOnAwake", playOnAwake);
  v.Field("mute", mute);
  v.Field("pitch", pitch);
  v.Field("volume", volume_);
}

// Reflect writes volume_ unchecked, so passing it through SetVolume clamps it: 1.5 in the data
// becomes 1. An empty or rejected path leaves clip as it was.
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
  // A clip that already has this path is kept, so its object and any length stored in it survive.
  if (clip && clip->path == *path) return;
  auto loaded = std::make_shared<AudioClip>();
  loaded->name = AssetStem(*path);
  loaded->path = std::move(*path);
  clip = std::move(loaded);
}

// Null without a runtime or audio system, and also when the mixer's generation differs from the
// one the stored voice ids belong to, so callers never use an old id on a new mixer.
Mixer* AudioSource::LiveMixer() const {
  Runtime* runtime = Runtime::TryCurrent();
  AudioSystem* system = runtime ? AudioSystem::Find(*runtime) : nullptr;
  if (!system || system->mixerGeneration() != voices_->mixerGeneration) return nullptr;
  return &system->mixer();
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (Mixer* m = LiveMixer()) {
    // Muting sends 0 to the mixer but leaves volume_ intact. Only the main voice is updated;
    // one-shots keep the volume they started with.
    const bool silent = mute || AudioSystem::Current().muted();
    if (voices_->main) m->SetVolume(voices_->main, silent ? 0 : volume_);
  }
}

VoiceId AudioSource::Start(const std::shared_ptr<const AudioClip>& c, float v, bool looping,
                           bool oneShot) {
  if (!c || !isActiveAndEnabled()) return 0;
  AudioSystem& system = AudioSystem::Current();
  if (system.mixerGeneration() != voices_->mixerGeneration) {
    // Ids of a replaced mixer mean nothing to the new one.
    voices_->main = 0;
    voices_->oneShots.clear();
    // From here LiveMixer accepts this mixer again, so the old ids must be cleared first.
    voices_->mixerGeneration = system.mixerGeneration();
  }
  PlayRequest request;
  request.clip = c;
  request.volume = mute || system.muted() ? 0 : std::clamp(v, 0.0f, 1.0f);
  request.pitch = pitch;
  request.loop = looping;
  request.oneShot = oneShot;
  request.source = GetInstanceID();
  return system.mixer().Play(request);
}

void AudioSource::Play() {
  // Restarts the main voice only; one-shots play on.
  if (Mixer* m = LiveMixer(); m && voices_->main) m->Stop(voices_->main);
  voices_->main = Start(clip, volume_, loop, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> c, float volumeScale) {
  Prune();
  // Start clamps the product: volume_ 0.5 with a scale of 3 gives 1.5, played at 1. A result of 0
  // means nothing started and is not stored.
  if (VoiceId v = Start(c, volume_ * volumeScale, false, true)) voices_->oneShots.push_back(v);
}

void AudioSource::Stop() {
  if (Mixer* m = LiveMixer()) {
    if (voices_->main) m->Stop(voices_->main);
    for (VoiceId v : voices_->oneShots) m->Stop(v);
  }
  // The ids are dropped even when no live mixer could stop them.
  voices_->main = 0;
  voices_->oneShots.clear();
}

void AudioSource::Prune() const {
  Mixer* m = LiveMixer();
  if (!m) {
    voices_->oneShots.clear();
    return;
  }
  std::erase_if(voices_->oneShots, [m](VoiceId v) { return !m->IsPlaying(v); });
}

bool AudioSource::isPlaying() const {
  Mixer* m = LiveMixer();
  if (!m) return false;
  if (voices_->main && m->IsPlaying(voices_->main)) return true;
  Prune();
  return !voices_->oneShots.empty();
}

void AudioSource::OnEnable() {
  if (!voices_->awoken) {
    // Set whatever playOnAwake says, so only the first enable can start playback; enabling again
    // after OnDisable stays silent.
    voices_->awoken = true;
    if (playOnAwake) Play();
  }
}

void AudioSource::OnDisable() {
  Stop();
}

}  // namespace Platform
