// The silent mixer: voice bookkeeping by frame time and a bounded record of the plays.
#include "platform/audio/NullMixer.h"

#include <algorithm>

namespace Platform {

// Simulates playback by countdown. Play stores the clip's length as remaining time, Advance
// subtracts each step and drops voices that ran out, and looping voices stay until Stop. While
// paused, time stands still and voices still count as playing.
VoiceId NullMixer::Play(const PlayRequest& request) {
  if (!request.clip) return 0;
  // At 4096 entries the oldest 2048 go in one erase, so the costly shift is rare; the totals below
  // are kept apart and lose nothing.
  if (history_.size() == kHistoryLimit)
    history_.erase(history_.begin(), history_.begin() + static_cast<ptrdiff_t>(kHistoryLimit / 2));
  history_.push_back({request.clip->name, request.volume, request.oneShot, request.loop});
  ++playCount_;
  ++playsByClip_[request.clip->name];
  VoiceId id = next_++;
  voices_.push_back({id, request.clip->length, request.volume, request.loop});
  return id;
}

void NullMixer::Stop(VoiceId voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool NullMixer::IsPlaying(VoiceId voice) const {
  return voice != 0 && std::any_of(voices_.begin(), voices_.end(),
                                   [voice](const Voice& v) { return v.id == voice; });
}

void NullMixer::SetVolume(VoiceId voice, float volume) {
  for (Voice& v : voices_)
    if (v.id == voice) v.volume = volume;
}

float NullMixer::VolumeOf(VoiceId voice) const {
  for (const Voice& v : voices_)
    if (v.id == voice) return v.volume;
  return 0;
}

void NullMixer::Advance(double seconds) {
  if (paused_) return;
  for (Voice& v : voices_)
    if (!v.loop) v.remaining -= seconds;
  // The tolerance absorbs rounding: 0.5 s less five steps of 0.1 s can leave about 3e-17 instead
  // of zero.
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.remaining <= 1e-9; });
}

size_t NullMixer::PlayCount(const std::string& clipName) const {
  auto it = playsByClip_.find(clipName);
  return it == playsByClip_.end() ? 0 : it->second;
}

}  // namespace Platform
