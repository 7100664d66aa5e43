// Voice mixing and WAV decoding for the SDL audio device.
#include "platform/audio/sdl/SdlMixer.h"

#include <SDL.h>

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>

#include "platform/app/Log.h"

namespace Platform {
namespace {

// SDL calls this on its audio thread. A frame is two floats, 8 bytes, so 8192 bytes are 1024
// frames.
void Callback(void* user, Uint8* stream, int bytes) {
  static_cast<SdlMixer*>(user)->Mix(reinterpret_cast<float*>(stream),
                                    bytes / static_cast<int>(2 * sizeof(float)));
}

#if defined(__linux__)
extern "C" {
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
static void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
}

// ALSA prints a dozen lines of its own to stderr when it finds no sound card, before SDL
// reports the failure through SDL_GetError. While the device opens, the library's messages
// are dropped (SDL loads libasound itself, so it is looked up, not linked); the failure still
// reaches the log once, as our own line.
class QuietAlsa {
 public:
  QuietAlsa() {
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::string(driver) != "alsa") return;
    // RTLD_NOLOAD yields a handle only if the library is already loaded, but still counts a
    // reference, which the destructor gives back.
    library_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!library_) return;
    set_ = reinterpret_cast<SetHandler>(dlsym(library_, "snd_lib_error_set_handler"));
    if (set_) set_(IgnoreAlsaError);
  }
  ~QuietAlsa() {
    if (set_) set_(nullptr);  // back to ALSA's own handler
    if (library_) dlclose(library_);
  }
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;

 private:
  using SetHandler = int (*)(AlsaErrorHandler);
  void* library_ = nullptr;
  SetHandler set_ = nullptr;
};
#else
// Lets Open declare a QuietAlsa on every platform.
struct QuietAlsa {};
#endif

}  // namespace

SdlMixer::SdlMixer(std::filesystem::path root, int rate) : root_(std::move(root)), rate_(rate) {}

// With no device there is no callback, so sound comes out only when Mix is called directly.
std::unique_ptr<SdlMixer> SdlMixer::CreateWithoutDevice(std::filesystem::path root, int rate) {
  return std::unique_ptr<SdlMixer>(new SdlMixer(std::move(root), rate));
}

std::unique_ptr<SdlMixer> SdlMixer::Open(std::filesystem::path root, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("Failed to open the audio device: ") + SDL_GetError() + ".";
    return nullptr;
  }
  std::unique_ptr<SdlMixer> mixer(new SdlMixer(std::move(root), 48000));
  // Set right after SDL's audio starts, so that the destructor also shuts it down when opening the
  // device fails below.
  mixer->startedAudio_ = true;
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = Callback;
  // The device keeps this raw pointer. The mixer stays at one heap address, and its destructor
  // closes the device first.
  want.userdata = mixer.get();
  {
    QuietAlsa quiet;
    // Only the frequency may differ from the request, so Callback can count on stereo floats.
    mixer->device_ =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  }
  if (mixer->device_ == 0) {
    if (error) *error = std::string("Failed to open the audio device: ") + SDL_GetError() + ".";
    return nullptr;
  }
  // Clips are converted to the rate the device really got, so this must be set before the first
  // Decode.
  mixer->rate_ = have.freq;
  // A device opens paused; this starts the callback, once the mixer is ready.
  SDL_PauseAudioDevice(mixer->device_, 0);
  return mixer;
}

SdlMixer::~SdlMixer() {
  if (device_) SDL_CloseAudioDevice(device_);            // stops the callback before the voices go
  if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);  // SDL counts these
}

// Returns the clip as stereo floats at rate_, from the cache when it is there. The lock is not
// held while the file is read and converted, as Mix would wait for it and the sound would stall.
// Two threads may therefore decode one path at once; the later result stays in the cache. Failures
// are not cached, so the next call tries the file again.
std::shared_ptr<const SdlMixer::Samples> SdlMixer::Decode(const std::string& path,
                                                          std::string* error) {
  {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(path);
    if (it != cache_.end()) return it->second;
  }
  std::filesystem::path relative(path);
  // Joining an absolute path to root_ would replace root_. Any ".." part is refused as well, even
  // in "a/../b.wav", which would stay inside.
  bool escapes = relative.is_absolute();
  for (const auto& part : relative) escapes = escapes || part == "..";
  if (escapes) {
    *error = "the path leaves the assets folder";
    return nullptr;
  }
  std::string file = (root_ / relative).string();
  SDL_AudioSpec source{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.c_str(), &source, &data, &length)) {
    *error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq, AUDIO_F32SYS, 2, rate_) <
      0) {
    SDL_FreeWAV(data);
    *error = SDL_GetError();
    return nullptr;
  }
  // SDL converts in place, so the buffer needs room for the largest stage: 16-bit mono becomes
  // four times as long as stereo floats.
  std::vector<Uint8> buffer(static_cast<size_t>(length) *
                            static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::copy(data, data + length, buffer.begin());
  SDL_FreeWAV(data);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    *error = SDL_GetError();
    return nullptr;
  }
  size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
  auto samples = std::make_shared<Samples>();
  samples->stereo.resize(bytes / sizeof(float));
  std::copy_n(reinterpret_cast<const float*>(buffer.data()), samples->stereo.size(),
              samples->stereo.begin());
  std::lock_guard lock(mutex_);
  cache_[path] = samples;
  return samples;
}

// Puts ready samples, interleaved stereo at rate_, where Decode looks first, so no file is read
// for this path. Voices already playing keep the samples they started with.
void SdlMixer::SetClipSamples(const std::string& path, std::vector<float> stereo) {
  auto samples = std::make_shared<Samples>();
  samples->stereo = std::move(stereo);
  std::lock_guard lock(mutex_);
  cache_[path] = std::move(samples);
}

VoiceId SdlMixer::Play(const PlayRequest& request) {
  if (!request.clip || request.clip->path.empty()) return 0;
  std::string why;
  // Decode locks mutex_ itself, so it has to run before the lock below is taken.
  auto samples = Decode(request.clip->path, &why);
  if (!samples) {
    Log::Error("Failed to play '" + request.clip->path + "': " + why + ".");
    return 0;
  }
  std::lock_guard lock(mutex_);
  // Ended voices go first, so that they neither count towards the limit nor get picked to make
  // room.
  std::erase_if(voices_, [](const Voice& v) { return v.done; });
  if (voices_.size() >= static_cast<size_t>(kMaxVoices)) {
    // Full: the oldest sound that does not loop makes room; loops are never cut.
    auto oldest =
        std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
    if (oldest == voices_.end()) {
      Log::Warning("Failed to play '" + request.clip->path + "': all " +
                   std::to_string(kMaxVoices) + " voices are looping.");
      return 0;
    }
    // New voices are appended and erasing keeps their order, so the first match was the oldest.
    voices_.erase(oldest);
  }
  Voice v;
  v.id = next_++;
  v.samples = std::move(samples);
  v.clip = request.clip;
  v.volume = std::clamp(request.volume, 0.0f, 1.0f);
  // Mix moves forward by this amount per frame; zero would never reach the end and a negative
  // value would run off the start.
  v.pitch = request.pitch > 0 ? request.pitch : 1.0f;
  v.loop = request.loop;
  v.oneShot = request.oneShot;
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void SdlMixer::Stop(VoiceId voice) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

bool SdlMixer::IsPlaying(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  // A voice that has ended may stay in the list until the next Play or Advance, so being found is
  // not enough.
  for (const Voice& v : voices_)
    if (v.id == voice) return !v.done;
  return false;
}

void SdlMixer::SetVolume(VoiceId voice, float volume) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.id == voice) v.volume = std::clamp(volume, 0.0f, 1.0f);
}

void SdlMixer::SetPaused(bool paused) {
  {
    std::lock_guard lock(mutex_);
    paused_ = paused;
  }
  // Called after mutex_ is released: SDL takes its device lock here, which it also holds while the
  // callback waits for mutex_, so holding both could deadlock.
  if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

// The step is ignored because Mix moves the voices at the device's pace; this only removes those
// that ended.
void SdlMixer::Advance(double) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [](const Voice& v) { return v.done; });
}

// Length at normal pitch: 96000 frames at 48000 Hz are 2 seconds. The first call for a clip reads
// its file on the calling thread.
float SdlMixer::Length(const AudioClip& clip) {
  if (clip.path.empty()) return 0;
  std::string why;
  auto samples = Decode(clip.path, &why);
  return samples ? static_cast<float>(samples->frames()) / static_cast<float>(rate_) : 0;
}

size_t SdlMixer::voiceCount() const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (const Voice& v : voices_) n += v.done ? 0 : 1;
  return n;
}

void SdlMixer::Mix(float* out, int frames) {
  // Voices are added on top of each other, so the buffer starts as silence, which is also what a
  // paused mixer delivers.
  std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
  std::lock_guard lock(mutex_);
  if (paused_) return;
  for (Voice& v : voices_) {
    size_t count = v.samples->frames();
    // An empty clip ends at once even when looping, since wrapping by a count of zero has no
    // result.
    if (v.done || count == 0) {
      v.done = true;
      continue;
    }
    const float* s = v.samples->stereo.data();
    for (int f = 0; f < frames; ++f) {
      if (v.position >= static_cast<double>(count)) {
        if (!v.loop) {
          v.done = true;
          break;
        }
        // Wrapping keeps the overshoot, so a loop stays in time at any pitch: position 101.5 of
        // 100 frames continues at 1.5.
        v.position = std::fmod(v.position, static_cast<double>(count));
      }
      // Linear interpolation between neighbouring frames lets pitch change the rate.
      size_t i = static_cast<size_t>(v.position);
      // The last frame blends into the first when looping, and otherwise into itself, so nothing
      // past the end is read.
      size_t j = i + 1 < count ? i + 1 : (v.loop ? 0 : i);
      float t = static_cast<float>(v.position - static_cast<double>(i));
      // Position 2.25 takes frame 2 and a quarter of the way to frame 3: 0.2 and 0.6 give 0.3.
      out[2 * f] += v.volume * (s[2 * i] + (s[2 * j] - s[2 * i]) * t);
      out[2 * f + 1] += v.volume * (s[2 * i + 1] + (s[2 * j + 1] - s[2 * i + 1]) * t);
      // A pitch of 2 plays the clip in half the time, an octave higher.
      v.position += v.pitch;
    }
  }
  // Limited only after all voices are summed, so the order of the voices does not shape the
  // result.
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace Platform
