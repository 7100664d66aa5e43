// Web Audio voices for the engine's audio sources.
#include "platform/audio/web/WebMixer.h"

#include <emscripten/emscripten.h>

#include <optional>
#include <string>

#include "platform/app/Log.h"
#include "platform/app/WholeFile.h"
#include "platform/audio/SoundFile.h"

namespace Platform {

namespace {

// clang-format off
EM_JS(void, vr_audio_unlock, (), {
  var A = globalThis.vrAudio = globalThis.vrAudio || {buffers: [], voices: new Map()};
  if (!A.context) {
    var C = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!C) return;
    A.context = new C();
  }
  if (A.context.state === "suspended") A.context.resume();
});

// A buffer of the samples SoundFile decoded (16-bit, interleaved); its id, or -1 without an
// audio context.
EM_JS(int, vr_audio_buffer, (const short* samples, int frames, int channels, int rate), {
  var A = globalThis.vrAudio;
  if (!A || !A.context) return -1;
  var buffer = A.context.createBuffer(channels, Math.max(frames, 1), rate);
  var data = HEAP16.subarray(samples >> 1, (samples >> 1) + frames * channels);
  for (var c = 0; c < channels; ++c) {
    var out = buffer.getChannelData(c);
    // Turns interleaved samples into one array per channel: in stereo, the right sample of frame 3
    // is data[3 * 2 + 1], so data[7]. Dividing by 32768 maps -32768 to exactly -1 and keeps 32767
    // just below 1.
    for (var i = 0; i < frames; ++i) out[i] = data[i * channels + c] / 32768;
  }
  A.buffers.push(buffer);
  return A.buffers.length;
});

// Ids are array positions plus one, which leaves 0 free to mean "no buffer": id 1 reads
// buffers[0], and an id with no entry gives length 0.
EM_JS(double, vr_audio_length, (int buffer), {
  var b = globalThis.vrAudio.buffers[buffer - 1];
  return b ? b.duration : 0;
});

// The entry stays in the map until the source ends or vr_audio_stop removes it, and that presence
// is what vr_audio_playing reports. onended compares entries so that a late event removes only its
// own. Needs an existing context, which holds because a nonzero buffer id is only handed out with
// one.
EM_JS(void, vr_audio_play, (double voice, int buffer, float volume, float pitch, int loop), {
  var A = globalThis.vrAudio;
  var source = A.context.createBufferSource();
  source.buffer = A.buffers[buffer - 1];
  source.loop = !!loop;
  source.playbackRate.value = pitch;
  var gain = A.context.createGain();
  gain.gain.value = volume;
  source.connect(gain).connect(A.context.destination);
  var entry = {source: source, gain: gain};
  A.voices.set(voice, entry);
  source.onended = function() { if (A.voices.get(voice) === entry) A.voices.delete(voice); };
  source.start();
});

EM_JS(void, vr_audio_stop, (double voice), {
  var A = globalThis.vrAudio, v = A && A.voices.get(voice);
  if (!v) return;
  A.voices.delete(voice);
  try { v.source.stop(); } catch (e) {}
});

// A source does not end while the context is suspended, so a paused voice still counts as playing.
EM_JS(int, vr_audio_playing, (double voice), {
  return globalThis.vrAudio && globalThis.vrAudio.voices.has(voice) ? 1 : 0;
});

EM_JS(void, vr_audio_volume, (double voice, float volume), {
  var v = globalThis.vrAudio && globalThis.vrAudio.voices.get(voice);
  if (v) v.gain.gain.value = volume;
});

// Suspending the context stops its clock, so every voice keeps its position and goes on from there
// on resume.
EM_JS(void, vr_audio_pause, (int paused), {
  var A = globalThis.vrAudio;
  if (!A || !A.context) return;
  if (paused) A.context.suspend(); else A.context.resume();
});
// clang-format on

}  // namespace

void WebMixer::Unlock() {
  if (unlocked_) return;
  // The context has to exist before the waiting loops start, since both their buffers and their
  // sources are made from it.
  vr_audio_unlock();
  unlocked_ = true;
  // Loops asked for before the first touch (the music) start now.
  std::map<VoiceId, PlayRequest> waiting;
  waiting.swap(waiting_);
  // The map is ordered by voice id, so loops start in the order they were asked for, under the ids
  // Play already returned.
  for (const auto& [voice, request] : waiting) Start(voice, request);
}

// Dereferences request.clip, so it must not be null; Play turns such requests away before they are
// started or stored.
bool WebMixer::Start(VoiceId voice, const PlayRequest& request) {
  const int buffer = BufferFor(*request.clip);
  if (buffer == 0) return false;
  vr_audio_play(static_cast<double>(voice), buffer, request.volume, request.pitch,
                request.loop ? 1 : 0);
  return true;
}

// Call only once unlocked, as Play and Length do: without a context the upload gives -1, which
// would be remembered as a failure for that path.
int WebMixer::BufferFor(const AudioClip& clip) {
  if (clip.path.empty()) return 0;
  auto it = buffers_.find(clip.path);
  if (it != buffers_.end()) return it->second;
  int id = -1;
  std::string error;
  SoundSamples sound;
  const std::optional<std::string> bytes = ReadWholeFile("assets/" + clip.path, 64u << 20, &error);
  if (bytes && DecodeSoundFile(*bytes, sound, error)) {
    // The sample count covers all channels: 96000 samples in 2 channels are 48000 frames.
    id = vr_audio_buffer(sound.samples.data(),
                         static_cast<int>(sound.samples.size()) / sound.channels, sound.channels,
                         static_cast<int>(sound.rate));
    if (id < 0) error = "the page has no audio context";
  }
  if (id < 0)
    Log::Warning("Failed to load sound '" + clip.path + "': " + error + ". It stays silent.");
  // Failures are remembered as 0 too, so a bad file is read and warned about once, not on each
  // Play.
  buffers_[clip.path] = id < 0 ? 0 : id;
  return id < 0 ? 0 : id;
}

VoiceId WebMixer::Play(const PlayRequest& request) {
  if (!request.clip) return 0;
  if (!unlocked_) {
    // The page has not been touched yet: a loop waits for it, a one-off sound is dropped
    // (it would play late).
    if (!request.loop) return 0;
    const VoiceId voice = nextVoice_++;
    waiting_[voice] = request;
    return voice;
  }
  const VoiceId voice = nextVoice_++;
  return Start(voice, request) ? voice : 0;
}

// The voice may be waiting or sounding; erasing it from waiting_ keeps Unlock from starting it
// later.
void WebMixer::Stop(VoiceId voice) {
  waiting_.erase(voice);
  vr_audio_stop(static_cast<double>(voice));
}

bool WebMixer::IsPlaying(VoiceId voice) const {
  return voice != 0 &&
         (waiting_.count(voice) != 0 || vr_audio_playing(static_cast<double>(voice)) != 0);
}

void WebMixer::SetVolume(VoiceId voice, float volume) {
  auto it = waiting_.find(voice);
  // A waiting loop has no gain node yet, so the new volume is kept in its request and applied when
  // it starts.
  if (it != waiting_.end()) it->second.volume = volume;
  vr_audio_volume(static_cast<double>(voice), volume);
}

void WebMixer::SetPaused(bool paused) {
  if (unlocked_) vr_audio_pause(paused ? 1 : 0);
}

// Nothing to step: the browser plays the sources on its own clock.
void WebMixer::Advance(double) {}

// May read and decode the file on first use. Before Unlock, or when the sound is unusable, the
// clip's own length field is the answer.
float WebMixer::Length(const AudioClip& clip) {
  const int buffer = unlocked_ ? BufferFor(clip) : 0;
  return buffer ? static_cast<float>(vr_audio_length(buffer)) : clip.length;
}

}  // namespace Platform
