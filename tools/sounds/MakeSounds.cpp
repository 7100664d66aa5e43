// make-sounds: turns the sound recipes of assets/audio/sounds.json into small 16-bit mono
// WAV files beside it, so that every sound of the game is made by the project itself.
//
//   make-sounds assets/audio/sounds.json assets/audio          writes every WAV
//   make-sounds --check assets/audio/sounds.json assets/audio  exits 1 when a WAV is stale
//
//   make-sounds --peaks assets/audio                           exits 1 when a WAV reaches
//                                                              -1 dB of full scale (clips)
//
// One recipe per sound: {"name": "throw", "waveform": "noise", "startHz": 900,
// "endHz": 200, "seconds": 0.25, "attack": 0.01, "release": 0.15, "volume": 0.6}.
// A tune instead has "voices" played together, each a waveform, a volume and a list of
// MIDI note numbers (0 rests), one per "beat" seconds, every note with the attack and
// release: {"name": "music", "beat": 0.25, "sampleRate": 11025, "voices": [{"waveform":
// "triangle", "volume": 0.3, "notes": [60, 64, 67, 0]}]}. Its notes end inside their beat,
// so the file loops without a click.
// Waveforms: sine, square, triangle, saw, noise (noise is filtered, its cut-off follows the
// sweep). The pitch sweeps exponentially from startHz to endHz; the envelope rises over
// `attack` seconds, holds, and falls over the last `release` seconds. Output is exactly the
// same on every machine (fixed noise seed, integer rounding), so the check can compare bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

constexpr int kSampleRate = 22050;
constexpr double kPi = 3.14159265358979323846;

struct Voice {
  std::string waveform;
  double volume = 0.3;
  std::vector<int> notes;  // MIDI numbers, 0 for a rest
};

struct Recipe {
  std::string name;
  std::string waveform;
  double startHz = 440, endHz = 440, seconds = 0.2, attack = 0.005, release = 0.05, volume = 0.8;
  double sampleRate = kSampleRate, beat = 0.25;
  std::vector<Voice> voices;  // a tune when not empty
};

const char* const kWaveforms[] = {"sine", "square", "triangle", "saw", "noise"};

bool KnownWaveform(const std::string& w) {
  for (const char* k : kWaveforms)
    if (w == k) return true;
  return false;
}

bool Fail(const std::string& message) {
  std::fprintf(stderr, "make-sounds: %s\n", message.c_str());
  return false;
}

// Reads one number field; absent keeps the default.
bool ReadNumber(const nlohmann::json& entry, const char* key, double& out, double min, double max,
                const std::string& where) {
  if (!entry.contains(key)) return true;
  const nlohmann::json& v = entry[key];
  if (!v.is_number())
    return Fail(where + "/" + key + ": expected a number, found " + v.dump() + ".");
  out = v.get<double>();
  if (!(out >= min && out <= max)) {
    return Fail(where + "/" + key + ": expected a number from " + std::to_string(min) + " to " +
                std::to_string(max) + ", found " + v.dump() + ".");
  }
  return true;
}

bool ReadRecipes(const std::string& path, std::vector<Recipe>& recipes) {
  std::ifstream in(path);
  if (!in) return Fail("Failed to read '" + path + "': the file cannot be opened.");
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded()) return Fail("Failed to read '" + path + "': not valid JSON.");
  if (!doc.is_object() || !doc.contains("sounds") || !doc["sounds"].is_array()) {
    return Fail("Failed to read '" + path + "': expected {\"sounds\": [...]}.");
  }
  for (size_t i = 0; i < doc["sounds"].size(); ++i) {
    const nlohmann::json& entry = doc["sounds"][i];
    const std::string where = "Failed to read '" + path + "': /sounds/" + std::to_string(i);
    if (!entry.is_object()) return Fail(where + ": expected an object.");
    Recipe r;
    if (!entry.contains("name") || !entry["name"].is_string() ||
        entry["name"].get<std::string>().empty() ||
        entry["name"].get<std::string>().find_first_of("/\\.") != std::string::npos) {
      return Fail(where + "/name: expected a file name without folders or dots.");
    }
    r.name = entry["name"].get<std::string>();
    for (const Recipe& other : recipes) {
      if (other.name == r.name) return Fail(where + "/name: \"" + r.name + "\" is used twice.");
    }
    if (entry.contains("voices")) {
      if (!ReadNumber(entry, "beat", r.beat, 0.05, 2, where) ||
          !ReadNumber(entry, "sampleRate", r.sampleRate, 8000, 48000, where) ||
          !ReadNumber(entry, "attack", r.attack, 0, 1, where) ||
          !ReadNumber(entry, "release", r.release, 0, 1, where))
        return false;
      const nlohmann::json& voices = entry["voices"];
      if (!voices.is_array() || voices.empty())
        return Fail(where + "/voices: expected a list of voices.");
      size_t steps = 0;
      for (size_t k = 0; k < voices.size(); ++k) {
        const std::string at = where + "/voices/" + std::to_string(k);
        const nlohmann::json& v = voices[k];
        Voice voice;
        if (!v.is_object() || !v.contains("waveform") || !v["waveform"].is_string() ||
            !KnownWaveform(v["waveform"].get<std::string>()))
          return Fail(at + "/waveform: expected one of sine, square, triangle, saw, noise.");
        voice.waveform = v["waveform"].get<std::string>();
        if (!ReadNumber(v, "volume", voice.volume, 0, 1, at)) return false;
        if (!v.contains("notes") || !v["notes"].is_array() || v["notes"].empty())
          return Fail(at + "/notes: expected a list of MIDI note numbers (0 rests).");
        for (size_t n = 0; n < v["notes"].size(); ++n) {
          const nlohmann::json& note = v["notes"][n];
          if (!note.is_number_integer() || note.get<int>() < 0 || note.get<int>() > 127)
            return Fail(at + "/notes/" + std::to_string(n) +
                        ": expected a whole number from 0 to 127, found " + note.dump() + ".");
          voice.notes.push_back(note.get<int>());
        }
        steps = std::max(steps, voice.notes.size());
        r.voices.push_back(std::move(voice));
      }
      r.seconds = static_cast<double>(steps) * r.beat;
      for (auto it = entry.begin(); it != entry.end(); ++it) {
        static const char* keys[] = {"name", "beat", "sampleRate", "attack", "release", "voices"};
        bool ok = false;
        for (const char* k : keys) ok = ok || it.key() == k;
        if (!ok) return Fail(where + ": unknown key \"" + it.key() + "\".");
      }
      recipes.push_back(r);
      continue;
    }
    if (!entry.contains("waveform") || !entry["waveform"].is_string()) {
      return Fail(where + "/waveform: expected one of sine, square, triangle, saw, noise.");
    }
    r.waveform = entry["waveform"].get<std::string>();
    if (!KnownWaveform(r.waveform)) {
      return Fail(where +
                  "/waveform: expected one of sine, square, triangle, saw, noise, found \"" +
                  r.waveform + "\".");
    }
    if (!ReadNumber(entry, "startHz", r.startHz, 20, 10000, where) ||
        !ReadNumber(entry, "endHz", r.endHz, 20, 10000, where) ||
        !ReadNumber(entry, "seconds", r.seconds, 0.01, 5, where) ||
        !ReadNumber(entry, "attack", r.attack, 0, 5, where) ||
        !ReadNumber(entry, "release", r.release, 0, 5, where) ||
        !ReadNumber(entry, "volume", r.volume, 0, 1, where)) {
      return false;
    }
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      static const char* keys[] = {"name",    "waveform", "startHz", "endHz",
                                   "seconds", "attack",   "release", "volume"};
      bool ok = false;
      for (const char* k : keys) ok = ok || it.key() == k;
      if (!ok) return Fail(where + ": unknown key \"" + it.key() + "\".");
    }
    recipes.push_back(r);
  }
  return true;
}

double Wave(const std::string& waveform, double phase) {
  if (waveform == "sine") return std::sin(2 * kPi * phase);
  if (waveform == "square") return phase < 0.5 ? 0.8 : -0.8;
  if (waveform == "triangle") return 4 * std::fabs(phase - 0.5) - 1;
  return 2 * phase - 1;  // saw (a tune's noise voice plays as a saw)
}

std::vector<int16_t> SynthesizeTune(const Recipe& r) {
  const double rate = r.sampleRate;
  const int perBeat = static_cast<int>(std::lround(r.beat * rate));
  size_t steps = 0;
  for (const Voice& v : r.voices) steps = std::max(steps, v.notes.size());
  std::vector<double> mix(steps * static_cast<size_t>(perBeat), 0.0);
  for (const Voice& v : r.voices) {
    for (size_t n = 0; n < v.notes.size(); ++n) {
      if (v.notes[n] == 0) continue;
      const double hz = 440 * std::pow(2.0, (v.notes[n] - 69) / 12.0);
      double phase = 0;
      for (int i = 0; i < perBeat; ++i) {
        const double t = i / rate, left = r.beat - t;
        double envelope = 1;
        if (r.attack > 0 && t < r.attack) envelope = t / r.attack;
        if (r.release > 0 && left < r.release) envelope = std::fmin(envelope, left / r.release);
        phase += hz / rate;
        phase -= std::floor(phase);
        mix[n * static_cast<size_t>(perBeat) + static_cast<size_t>(i)] +=
            Wave(v.waveform, phase) * envelope * v.volume;
      }
    }
  }
  std::vector<int16_t> samples(mix.size());
  for (size_t i = 0; i < mix.size(); ++i)
    samples[i] = static_cast<int16_t>(std::lround(std::fmax(-1.0, std::fmin(1.0, mix[i])) * 32767));
  return samples;
}

std::vector<int16_t> Synthesize(const Recipe& r) {
  if (!r.voices.empty()) return SynthesizeTune(r);
  const int count = static_cast<int>(std::lround(r.seconds * kSampleRate));
  std::vector<int16_t> samples(static_cast<size_t>(count));
  double phase = 0;
  uint32_t noise = 0x2545F491u;
  double lowPassed = 0;
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double u = count > 1 ? static_cast<double>(i) / (count - 1) : 0;
    const double hz = r.startHz * std::pow(r.endHz / r.startHz, u);
    phase += hz / kSampleRate;
    phase -= std::floor(phase);
    double s = 0;
    if (r.waveform == "sine") {
      s = std::sin(2 * kPi * phase);
    } else if (r.waveform == "square") {
      s = phase < 0.5 ? 0.8 : -0.8;
    } else if (r.waveform == "triangle") {
      s = 4 * std::fabs(phase - 0.5) - 1;
    } else if (r.waveform == "saw") {
      s = 2 * phase - 1;
    } else {
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      const double white = static_cast<double>(noise) / 4294967295.0 * 2 - 1;
      // A one-pole low-pass whose cut-off follows the sweep: a whoosh rather than a hiss.
      const double a = 1 - std::exp(-2 * kPi * hz / kSampleRate);
      lowPassed += a * (white - lowPassed);
      s = lowPassed * 2.5;
    }
    double envelope = 1;
    if (r.attack > 0 && t < r.attack) envelope = t / r.attack;
    const double left = r.seconds - t;
    if (r.release > 0 && left < r.release) envelope = std::fmin(envelope, left / r.release);
    double v = s * envelope * r.volume;
    v = std::fmax(-1.0, std::fmin(1.0, v));
    samples[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(v * 32767));
  }
  return samples;
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

std::vector<uint8_t> Wav(const std::vector<int16_t>& samples, uint32_t rate) {
  std::vector<uint8_t> out;
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  Put32(out, 36 + data);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, rate);
  Put32(out, rate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, data);
  for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
  return out;
}

}  // namespace

// The loudest sample of each 16-bit WAV in `folder` as a fraction of full scale; a sound at
// -1 dB (0.891) or above is reported, as it clips once the mixer adds anything to it.
int CheckPeaks(const std::string& folder) {
  int loud = 0, files = 0;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
    if (e.path().extension() != ".wav") continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ++files;
    // The data chunk of a plain 16-bit PCM file as make-sounds writes it.
    if (b.size() < 44 || b[34] != 16 || std::string(b.begin() + 36, b.begin() + 40) != "data") {
      std::fprintf(stderr, "make-sounds: Failed to read '%s': not a 16-bit PCM WAV.\n",
                   e.path().string().c_str());
      ++loud;
      continue;
    }
    int peak = 0;
    for (size_t i = 44; i + 1 < b.size(); i += 2)
      peak =
          std::max(peak, std::abs(static_cast<int>(static_cast<int16_t>(b[i] | (b[i + 1] << 8)))));
    const double level = peak / 32768.0;
    std::printf("make-sounds: %-24s peak %.3f (%.1f dB)\n", e.path().filename().string().c_str(),
                level, 20 * std::log10(std::max(level, 1e-6)));
    if (level >= 0.891) {
      std::fprintf(
          stderr,
          "make-sounds: '%s' peaks at %.3f of full scale (-1 dB or louder); lower its volume.\n",
          e.path().string().c_str(), level);
      ++loud;
    }
  }
  if (files == 0) {
    std::fprintf(stderr, "make-sounds: Failed to check '%s': no WAV files there.\n",
                 folder.c_str());
    return 1;
  }
  return loud ? 1 : 0;
}

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "--peaks") return CheckPeaks(args[1]);
  bool check = false;
  if (!args.empty() && args[0] == "--check") {
    check = true;
    args.erase(args.begin());
  }
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: make-sounds [--check] <sounds.json> <output folder>\n");
    return 2;
  }
  std::vector<Recipe> recipes;
  if (!ReadRecipes(args[0], recipes)) return 2;
  int stale = 0;
  for (const Recipe& r : recipes) {
    const std::vector<uint8_t> bytes =
        Wav(Synthesize(r),
            static_cast<uint32_t>(std::lround(r.voices.empty() ? kSampleRate : r.sampleRate)));
    const std::string path = args[1] + "/" + r.name + ".wav";
    if (check) {
      std::ifstream in(path, std::ios::binary);
      std::vector<uint8_t> existing((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
      if (existing != bytes) {
        std::fprintf(stderr, "make-sounds: '%s' does not match its recipe; run make-sounds.\n",
                     path.c_str());
        ++stale;
      }
      continue;
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "make-sounds: Failed to write '%s'.\n", path.c_str());
      return 1;
    }
    std::printf("make-sounds: wrote '%s' (%.2f s)\n", path.c_str(), r.seconds);
  }
  return stale ? 1 : 0;
}
