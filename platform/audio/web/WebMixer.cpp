// Web Audio voices for the engine's audio sources.
#include "platform/audio/web/WebMixer.h"

#include <emscripten/emscripten.h>

#include "platform/app/Log.h"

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

// Decodes a 16-bit PCM WAV file of the packaged files synchronously (the browser's own
// decoder is asynchronous, and a sound asked for now should play now); -1 when it is not one.
// The web build packs the samples as a "vrdp" chunk (tools/web/pack-assets.py): differences
// from the previous sample, all low bytes, then all high bytes.
EM_JS(int, vr_audio_load, (const char* path), {
  var A = globalThis.vrAudio;
  if (!A || !A.context) return -1;
  var bytes;
  try { bytes = FS.readFile(UTF8ToString(path)); } catch (e) { return -1; }
  var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  function tag(at) { return String.fromCharCode(bytes[at], bytes[at+1], bytes[at+2], bytes[at+3]); }
  if (bytes.length < 44 || tag(0) !== "RIFF" || tag(8) !== "WAVE") return -1;
  var channels = 0, rate = 0, bits = 0, data = -1, size = 0;
  for (var at = 12; at + 8 <= bytes.length;) {
    var id = tag(at), length = view.getUint32(at + 4, true);
    if (id === "fmt ") { channels = view.getUint16(at + 10, true); rate = view.getUint32(at + 12, true); bits = view.getUint16(at + 22, true); }
    if (id === "data" || id === "vrdp") { data = at + 8; size = Math.min(length, bytes.length - data); break; }
    at += 8 + length + (length & 1);
  }
  if (data < 0 || bits !== 16 || channels < 1 || rate <= 0) return -1;
  var frames = Math.floor(size / (2 * channels));
  var buffer = A.context.createBuffer(channels, Math.max(frames, 1), rate);
  var sample = function(n) { return view.getInt16(data + n * 2, true); };
  if (id === "vrdp") {
    var count = size >> 1, previous = 0, samples = new Int16Array(count);
    for (var n = 0; n < count; ++n) {
      samples[n] = previous + (bytes[data + n] | (bytes[data + count + n] << 8));  // wraps to 16 bits
      previous = samples[n];
    }
    sample = function(n) { return samples[n]; };
  }
  for (var c = 0; c < channels; ++c) {
    var out = buffer.getChannelData(c);
    for (var i = 0; i < frames; ++i) out[i] = sample(i * channels + c) / 32768;
  }
  A.buffers.push(buffer);
  return A.buffers.length;
});

EM_JS(double, vr_audio_length, (int buffer), {
  var b = globalThis.vrAudio.buffers[buffer - 1];
  return b ? b.duration : 0;
});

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

EM_JS(int, vr_audio_playing, (double voice), {
  return globalThis.vrAudio && globalThis.vrAudio.voices.has(voice) ? 1 : 0;
});

EM_JS(void, vr_audio_volume, (double voice, float volume), {
  var v = globalThis.vrAudio && globalThis.vrAudio.voices.get(voice);
  if (v) v.gain.gain.value = volume;
});

EM_JS(void, vr_audio_pause, (int paused), {
  var A = globalThis.vrAudio;
  if (!A || !A.context) return;
  if (paused) A.context.suspend(); else A.context.resume();
});
// clang-format on

}  // namespace

void WebMixer::Unlock() {
  if (unlocked_) return;
  vr_audio_unlock();
  unlocked_ = true;
}

int WebMixer::BufferFor(const AudioClip& clip) {
  if (clip.path.empty()) return 0;
  auto it = buffers_.find(clip.path);
  if (it != buffers_.end()) return it->second;
  const int id = vr_audio_load(("assets/" + clip.path).c_str());
  if (id < 0) {
    Log::Warning("Failed to load sound '" + clip.path + "': not a 16-bit PCM WAV file in the "
                 "game's data. It stays silent.");
  }
  buffers_[clip.path] = id < 0 ? 0 : id;
  return id < 0 ? 0 : id;
}

VoiceId WebMixer::Play(const PlayRequest& request) {
  if (!unlocked_ || !request.clip) return 0;  // the page has not been touched yet
  const int buffer = BufferFor(*request.clip);
  if (buffer == 0) return 0;
  const VoiceId voice = nextVoice_++;
  vr_audio_play(static_cast<double>(voice), buffer, request.volume, request.pitch,
                request.loop ? 1 : 0);
  return voice;
}

void WebMixer::Stop(VoiceId voice) { vr_audio_stop(static_cast<double>(voice)); }

bool WebMixer::IsPlaying(VoiceId voice) const {
  return voice != 0 && vr_audio_playing(static_cast<double>(voice)) != 0;
}

void WebMixer::SetVolume(VoiceId voice, float volume) {
  vr_audio_volume(static_cast<double>(voice), volume);
}

void WebMixer::SetPaused(bool paused) {
  if (unlocked_) vr_audio_pause(paused ? 1 : 0);
}

void WebMixer::Advance(double) {}

float WebMixer::Length(const AudioClip& clip) {
  const int buffer = unlocked_ ? BufferFor(clip) : 0;
  return buffer ? static_cast<float>(vr_audio_length(buffer)) : clip.length;
}

}  // namespace Platform
