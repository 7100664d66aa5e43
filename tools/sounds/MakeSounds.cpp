// make-sounds: turns the sound recipes of assets/audio/sounds.json into small 16-bit mono
// WAV files beside it, so that every sound of the game is made by the project itself.
//
//   make-sounds assets/audio/sounds.json assets/audio          writes every WAV
//   make-sounds --check assets/audio/sounds.json assets/audio  exits 1 when a WAV is stale
//
// One recipe per sound: {"name": "throw", "waveform": "noise", "startHz": 900,
// "endHz": 200, "seconds": 0.25, "attack": 0.01, "release": 0.15, "volume": 0.6}.
// Waveforms: sine, square, triangle, saw, noise (noise is filtered, its cut-off follows the
// sweep). The pitch sweeps exponentially from startHz to endHz; the envelope rises over
// `attack` seconds, holds, and falls over the last `release` seconds. Output is exactly the
// same on every machine (fixed noise seed, integer rounding), so the check can compare bytes.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// Reads and validates the whole recipe list before rendering, so a bad recipe ends the run before
// a file is touched. Each recipe then goes through Synthesize for its samples and Wav for the file
// bytes, which main either writes or compares with the existing file. Reading errors are printed
// by Fail, whose false travels back through ReadNumber and ReadRecipes to main. The exit code is 2
// for bad arguments or recipes and 1 for a stale or unwritable file.
constexpr int kSampleRate = 22050;
constexpr double kPi = 3.14159265358979323846;

struct Recipe {
  std::string name;
  std::string waveform;
  // Used for number keys a recipe leaves out; name and waveform have no default and must be given.
  double startHz = 440, endHz = 440, seconds = 0.2, attack = 0.005, release = 0.05, volume = 0.8;
};

// The result is false in every case, so a reader can report and give up in one return statement.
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
  // Stored before the range check, so after a failure out may hold a rejected value; the caller
  // drops the whole recipe then. Both bounds are themselves accepted.
  out = v.get<double>();
  if (!(out >= min && out <= max)) {
    return Fail(where + "/" + key + ": expected a number from " + std::to_string(min) + " to " +
                std::to_string(max) + ", found " + v.dump() + ".");
  }
  return true;
}

// Stops at the first error, and recipes may then hold the entries read before it, so use the list
// only when this returns true.
bool ReadRecipes(const std::string& path, std::vector<Recipe>& recipes) {
  std::ifstream in(path);
  if (!in) return Fail("Failed to read '" + path + "': the file cannot be opened.");
  // The false turns off parse exceptions; bad input yields a discarded value instead, which the
  // next line tests.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded()) return Fail("Failed to read '" + path + "': not valid JSON.");
  if (!doc.is_object() || !doc.contains("sounds") || !doc["sounds"].is_array()) {
    return Fail("Failed to read '" + path + "': expected {\"sounds\": [...]}.");
  }
  const char* waveforms[] = {"sine", "square", "triangle", "saw", "noise"};
  for (size_t i = 0; i < doc["sounds"].size(); ++i) {
    const nlohmann::json& entry = doc["sounds"][i];
    const std::string where = "Failed to read '" + path + "': /sounds/" + std::to_string(i);
    if (!entry.is_object()) return Fail(where + ": expected an object.");
    Recipe r;
    // The name becomes part of the output path: "ui/throw" would point into another folder.
    if (!entry.contains("name") || !entry["name"].is_string() ||
        entry["name"].get<std::string>().empty() ||
        entry["name"].get<std::string>().find_first_of("/\\.") != std::string::npos) {
      return Fail(where + "/name: expected a file name without folders or dots.");
    }
    r.name = entry["name"].get<std::string>();
    // Two recipes of one name would write the same WAV, the later replacing the earlier.
    for (const Recipe& other : recipes) {
      if (other.name == r.name) return Fail(where + "/name: \"" + r.name + "\" is used twice.");
    }
    if (!entry.contains("waveform") || !entry["waveform"].is_string()) {
      return Fail(where + "/waveform: expected one of sine, square, triangle, saw, noise.");
    }
    r.waveform = entry["waveform"].get<std::string>();
    bool known = false;
    for (const char* w : waveforms) known = known || r.waveform == w;
    if (!known) {
      return Fail(where +
                  "/waveform: expected one of sine, square, triangle, saw, noise, found \"" +
                  r.waveform + "\".");
    }
    // The 20 Hz minimum also keeps startHz above zero, which the sweep in Synthesize divides by.
    if (!ReadNumber(entry, "startHz", r.startHz, 20, 10000, where) ||
        !ReadNumber(entry, "endHz", r.endHz, 20, 10000, where) ||
        !ReadNumber(entry, "seconds", r.seconds, 0.01, 5, where) ||
        !ReadNumber(entry, "attack", r.attack, 0, 5, where) ||
        !ReadNumber(entry, "release", r.release, 0, 5, where) ||
        !ReadNumber(entry, "volume", r.volume, 0, 1, where)) {
      return false;
    }
    // A misspelt optional key such as "relase" would otherwise go unnoticed and leave the default
    // in force.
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

std::vector<int16_t> Synthesize(const Recipe& r) {
  // Rounded to whole samples: 0.25 s is 5512.5, which becomes 5513.
  const int count = static_cast<int>(std::lround(r.seconds * kSampleRate));
  std::vector<int16_t> samples(static_cast<size_t>(count));
  double phase = 0;
  // Restarted for each sound, so its bytes do not depend on the recipes before it. The seed must
  // not be zero, since the shifts and xors below would then give zero forever.
  uint32_t noise = 0x2545F491u;
  double lowPassed = 0;
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Runs from 0 to exactly 1 at the last sample, so the sweep reaches endHz; a single sample
    // would otherwise divide by zero.
    const double u = count > 1 ? static_cast<double>(i) / (count - 1) : 0;
    // Equal times give equal frequency ratios: from 900 to 200 Hz the midpoint is about 424 Hz,
    // not 550.
    const double hz = r.startHz * std::pow(r.endHz / r.startHz, u);
    // Phase is a fraction of a cycle, summed step by step so that a changing pitch bends the wave
    // without jumps; dropping the whole part keeps it below 1.
    phase += hz / kSampleRate;
    phase -= std::floor(phase);
    double s = 0;
    if (r.waveform == "sine") {
      s = std::sin(2 * kPi * phase);
    } else if (r.waveform == "square") {
      s = phase < 0.5 ? 0.8 : -0.8;
    } else if (r.waveform == "triangle") {
      // Gives 1 at phase 0, -1 at 0.5 and climbs back to 1.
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
      // At 900 Hz each sample moves about 23% of the way to the new noise value, at 200 Hz about
      // 5.5%, so a falling sweep sounds duller.
      lowPassed += a * (white - lowPassed);
      // Makes up for the level lost in the filter; the result can pass 1, which the clamp below
      // handles.
      s = lowPassed * 2.5;
    }
    double envelope = 1;
    if (r.attack > 0 && t < r.attack) envelope = t / r.attack;
    const double left = r.seconds - t;
    // Taking the smaller ramp lets attack and release overlap without a jump: with 0.15 s each in
    // a 0.2 s sound, the peak is about 0.67 at 0.1 s.
    if (r.release > 0 && left < r.release) envelope = std::fmin(envelope, left / r.release);
    double v = s * envelope * r.volume;
    // Must come before the conversion, because a value beyond 1 would not fit in 16 bits.
    v = std::fmax(-1.0, std::fmin(1.0, v));
    samples[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(v * 32767));
  }
  return samples;
}

// Shifts put the lowest byte first, as WAV requires, whatever the byte order of the machine.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

std::vector<uint8_t> Wav(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> out;
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // Counts everything after the first 8 bytes: 36 bytes of remaining header plus the samples. For
  // 5513 samples that is 36 + 11026 = 11062.
  Put32(out, 36 + data);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kSampleRate);
  // Bytes per second, at two bytes per mono sample; it must change along with the sample size and
  // the channel count.
  Put32(out, kSampleRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, data);
  for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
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
    const std::vector<uint8_t> bytes = Wav(Synthesize(r));
    const std::string path = args[1] + "/" + r.name + ".wav";
    if (check) {
      std::ifstream in(path, std::ios::binary);
      // A file that cannot be opened reads as empty and so counts as stale, since even a soundless
      // WAV has its header.
      std::vector<uint8_t> existing((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
      if (existing != bytes) {
        std::fprintf(stderr, "make-sounds: '%s' does not match its recipe; run make-sounds.\n",
                     path.c_str());
        // Counting instead of returning lets one run name each stale file.
        ++stale;
      }
      continue;
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // One test covers a failed open too, since writing to an unopened stream also fails; files
    // written earlier stay in place.
    if (!out) {
      std::fprintf(stderr, "make-sounds: Failed to write '%s'.\n", path.c_str());
      return 1;
    }
    std::printf("make-sounds: wrote '%s' (%.2f s)\n", path.c_str(), r.seconds);
  }
  return stale ? 1 : 0;
}
