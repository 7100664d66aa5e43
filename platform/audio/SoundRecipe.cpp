// The sound recipes: reading them (every field checked, errors at their JSON path) and
// making their samples.
#include "platform/audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/assets/JsonValue.h"

namespace Platform {

namespace {

constexpr double kPi = 3.14159265358979323846;

// In the order of SoundWaveform, because ReadWaveform casts the index found here to the enum.
constexpr const char* kWaveforms[] = {"sine", "square", "triangle", "saw", "noise"};
constexpr const char* kWaveformList = "expected one of sine, square, triangle, saw, noise";

// False, with "`where`/`key`: `message`" (no key: "`where`: `message`") as the error.
[[gnu::noinline]] bool Fail(std::string& error, const std::string& where, std::string_view key,
                            const std::string& message) {
  error = where;
  if (!key.empty()) error.append("/").append(key);
  error.append(": ").append(message);
  return false;
}

// A value as a message shows it: numbers as written, strings quoted.
std::string Describe(const JsonValue& v) {
  switch (v.type()) {
    case JsonValue::Type::Null:
      return "null";
    case JsonValue::Type::Bool:
      return v.Bool() ? "true" : "false";
    case JsonValue::Type::String:
      return "\"" + std::string(v.String()) + "\"";
    case JsonValue::Type::Array:
      return "a list";
    case JsonValue::Type::Object:
      return "an object";
    default:
      return std::string(v.text());
  }
}

bool ReadWaveform(const JsonValue& entry, const std::string& where, SoundWaveform& out,
                  std::string& error) {
  const JsonValue* v = entry.Find("waveform");
  if (v && v->IsString()) {
    for (size_t i = 0; i < std::size(kWaveforms); ++i) {
      if (v->String() == kWaveforms[i]) {
        out = static_cast<SoundWaveform>(i);
        return true;
      }
    }
    return Fail(error, where, "waveform",
                std::string(kWaveformList) + ", found " + Describe(*v) + ".");
  }
  return Fail(error, where, "waveform", std::string(kWaveformList) + ".");
}

// One numeric key, the place its value goes and its limits, both inclusive.
struct NumberField {
  const char* key;
  double* out;
  double min, max;
};

// Every member of `entry` is one of `fields` or one of `others`; absent numbers keep
// their defaults.
bool ReadFields(const JsonValue& entry, const std::string& where,
                std::initializer_list<NumberField> fields,
                std::initializer_list<const char*> others, std::string& error) {
  // Goes through the keys present rather than the fields expected, which is how a misspelled key
  // is caught and an absent one leaves its default alone.
  for (const JsonMember& m : entry.members()) {
    const NumberField* field = nullptr;
    for (const NumberField& f : fields)
      if (m.key == f.key) field = &f;
    if (!field) {
      bool known = false;
      for (const char* k : others) known = known || m.key == k;
      if (!known) return Fail(error, where, {}, "unknown key \"" + std::string(m.key) + "\".");
      continue;
    }
    if (!m.value.IsNumber())
      return Fail(error, where, m.key, "expected a number, found " + Describe(m.value) + ".");
    const double v = m.value.Number();
    // Written as a negated range test so that a NaN, which fails both comparisons, is refused too.
    if (!(v >= field->min && v <= field->max)) {
      return Fail(error, where, m.key,
                  "expected a number from " + std::to_string(field->min) + " to " +
                      std::to_string(field->max) + ", found " + Describe(m.value) + ".");
    }
    *field->out = v;
  }
  return true;
}

bool ReadEntry(const JsonValue& entry, const std::string& where, SoundRecipe& r,
               std::string& error) {
  if (!entry.IsObject()) return Fail(error, where, {}, "expected an object.");
  const JsonValue* name = entry.Find("name");
  if (!name || !name->IsString() || name->String().empty() ||
      name->String().find_first_of("/\\.") != std::string_view::npos) {
    return Fail(error, where, "name", "expected a file name without folders or dots.");
  }
  // Copied out, as the recipe outlives the JSON document it is read from.
  r.name = std::string(name->String());
  // The presence of "voices" chooses the form, and each form refuses the other's keys: a tune with
  // "startHz" or a single sound with "beat" fails as an unknown key.
  const JsonValue* voices = entry.Find("voices");
  if (!voices) {
    return ReadWaveform(entry, where, r.waveform, error) &&
           ReadFields(entry, where,
                      {{"startHz", &r.startHz, 20, 10000},
                       {"endHz", &r.endHz, 20, 10000},
                       {"seconds", &r.seconds, 0.01, 5},
                       {"attack", &r.attack, 0, 5},
                       {"release", &r.release, 0, 5},
                       {"volume", &r.volume, 0, 1}},
                      {"name", "waveform"}, error);
  }
  if (!ReadFields(entry, where,
                  {{"beat", &r.beat, 0.05, 2},
                   {"sampleRate", &r.sampleRate, 8000, 48000},
                   {"attack", &r.attack, 0, 1},
                   {"release", &r.release, 0, 1}},
                  {"name", "voices"}, error))
    return false;
  if (!voices->IsArray() || voices->empty())
    return Fail(error, where, "voices", "expected a list of voices.");
  // The longest voice sets the length of the tune. Voices of 8 and 6 notes at a beat of 0.25 give
  // 2 seconds, the shorter one silent for its last two beats.
  size_t steps = 0;
  for (size_t k = 0; k < voices->size(); ++k) {
    const std::string at = where + "/voices/" + std::to_string(k);
    const JsonValue& v = (*voices)[k];
    SoundVoice voice;
    if (!v.IsObject()) return Fail(error, at, "waveform", std::string(kWaveformList) + ".");
    if (!ReadWaveform(v, at, voice.waveform, error) ||
        !ReadFields(v, at, {{"volume", &voice.volume, 0, 1}}, {"waveform", "notes"}, error))
      return false;
    const JsonValue* notes = v.Find("notes");
    if (!notes || !notes->IsArray() || notes->empty())
      return Fail(error, at, "notes", "expected a list of MIDI note numbers (0 rests).");
    for (size_t n = 0; n < notes->size(); ++n) {
      const JsonValue& note = (*notes)[n];
      if (note.type() != JsonValue::Type::Integer || note.Int() < 0 || note.Int() > 127)
        return Fail(error, at, "notes/" + std::to_string(n),
                    "expected a whole number from 0 to 127, found " + Describe(note) + ".");
      voice.notes.push_back(static_cast<int>(note.Int()));
    }
    steps = std::max(steps, voice.notes.size());
    r.voices.push_back(std::move(voice));
  }
  r.seconds = static_cast<double>(steps) * r.beat;
  return true;
}

std::unique_ptr<JsonDocument> Parse(const std::string& text, const std::string& where,
                                    std::string& error) {
  JsonDocument::Error e;
  auto doc = JsonDocument::Parse(text, e);
  if (!doc) {
    Fail(error, where, {},
         "not valid JSON (line " + std::to_string(e.line) + ", column " + std::to_string(e.column) +
             ": " + e.what + ").");
  }
  return doc;
}

// Expects `phase` as a fraction of a cycle, from 0 up to but not including 1; callers wrap it
// before each call. Noise has no case of its own and falls through to the saw.
double Wave(SoundWaveform waveform, double phase) {
  switch (waveform) {
    case SoundWaveform::Sine:
      return std::sin(2 * kPi * phase);
    case SoundWaveform::Square:
      return phase < 0.5 ? 0.8 : -0.8;
    case SoundWaveform::Triangle:
      // Starts at 1, reaches -1 at half a cycle and climbs back: phase 0.75 gives 0.
      return 4 * std::fabs(phase - 0.5) - 1;
    default:
      return 2 * phase - 1;  // saw
  }
}

// An envelope of `attack` and `release` seconds at `t` of a sound `seconds` long.
double Envelope(double t, double seconds, double attack, double release) {
  double envelope = 1;
  // The zero checks here and below avoid a division by zero and make a zero attack or release an
  // abrupt edge.
  if (attack > 0 && t < attack) envelope = t / attack;
  const double left = seconds - t;
  // Where attack and release overlap the lower one wins. For 0.1 seconds with both at 0.08, t =
  // 0.04 gives 0.5 from the attack and 0.75 from the release, so 0.5.
  if (release > 0 && left < release) envelope = std::fmin(envelope, left / release);
  return envelope;
}

int16_t ToSample(double v) {
  // Clamped before scaling, because a value beyond full scale would not fit 16 bits and would wrap
  // to the opposite sign. The result stays within -32767 to 32767.
  return static_cast<int16_t>(std::lround(std::fmax(-1.0, std::fmin(1.0, v)) * 32767));
}

// Adds every voice into one buffer of `steps` equal slots, one slot per note, then converts the
// sum to samples.
std::vector<int16_t> SynthesizeTune(const SoundRecipe& r) {
  const double rate = r.sampleRate;
  // Whole samples per beat, so each note starts exactly on a slot: 0.25 seconds at 11025 Hz is
  // 2756.25, rounded to 2756.
  const size_t perBeat = static_cast<size_t>(std::lround(r.beat * rate));
  size_t steps = 0;
  for (const SoundVoice& v : r.voices) steps = std::max(steps, v.notes.size());
  // Summed as doubles so that voices may pass full scale together and are clamped once, at the
  // end, instead of after each addition.
  std::vector<double> mix(steps * perBeat, 0.0);
  for (const SoundVoice& v : r.voices) {
    for (size_t n = 0; n < v.notes.size(); ++n) {
      // A rest leaves its slot as the other voices made it.
      if (v.notes[n] == 0) continue;
      // Note 69 is 440 Hz and twelve notes double the frequency, so note 60 gives about 261.6 Hz.
      const double hz = 440 * std::pow(2.0, (v.notes[n] - 69) / 12.0);
      // Each note starts its wave afresh; its own envelope covers the jump in phase when attack
      // and release are above zero.
      double phase = 0;
      for (size_t i = 0; i < perBeat; ++i) {
        phase += hz / rate;
        phase -= std::floor(phase);
        mix[n * perBeat + i] +=
            Wave(v.waveform, phase) *
            Envelope(static_cast<double>(i) / rate, r.beat, r.attack, r.release) * v.volume;
      }
    }
  }
  std::vector<int16_t> samples(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) samples[i] = ToSample(mix[i]);
  return samples;
}

}  // namespace

uint32_t SoundRecipe::Rate() const {
  // A tune's sampleRate may be fractional, while a WAV header holds a whole number;
  // DecodeSoundFile compares this result with the header's rate.
  return static_cast<uint32_t>(std::lround(voices.empty() ? kSampleRate : sampleRate));
}

std::vector<int16_t> SoundRecipe::Synthesize() const {
  if (!voices.empty()) return SynthesizeTune(*this);
  const int count = static_cast<int>(std::lround(seconds * kSampleRate));
  // A negative length, possible in a recipe filled in by code, gives no samples.
  std::vector<int16_t> samples(static_cast<size_t>(std::max(count, 0)));
  double phase = 0;
  // The generator below needs a seed other than zero, since shifts and XORs of zero stay zero.
  uint32_t noise = 0x2545F491u;
  double lowPassed = 0;
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Runs from 0 at the first sample to exactly 1 at the last, so the sweep ends on endHz. A
    // single sample would divide by zero, hence the check.
    const double u = count > 1 ? static_cast<double>(i) / (count - 1) : 0;
    // Equal steps in time are equal ratios in pitch: from 900 to 200 Hz the middle is about 424
    // Hz, not 550. Both ends must be above zero, which ReadEntry's limits ensure.
    const double hz = startHz * std::pow(endHz / startHz, u);
    // The phase is accumulated rather than computed from t, so the wave stays continuous while its
    // frequency changes.
    phase += hz / kSampleRate;
    // Keeps the fraction of a cycle that Wave expects.
    phase -= std::floor(phase);
    double s;
    if (waveform == SoundWaveform::Noise) {
      // Xorshift steps on 32 bits; their order and shift counts fix the sequence, so changing them
      // changes every noise sound.
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      const double white = static_cast<double>(noise) / 4294967295.0 * 2 - 1;
      // A one-pole low-pass whose cut-off follows the sweep: a whoosh rather than a hiss.
      const double a = 1 - std::exp(-2 * kPi * hz / kSampleRate);
      // `a` is the share of the distance to the new value covered in one sample: about 0.23 at 900
      // Hz and 0.055 at 200 Hz, so a falling sweep gets duller.
      lowPassed += a * (white - lowPassed);
      // The filter takes level away, so it is raised again here; peaks still too high after
      // envelope and volume are clamped by ToSample.
      s = lowPassed * 2.5;
    } else {
      s = Wave(waveform, phase);
    }
    samples[static_cast<size_t>(i)] = ToSample(s * Envelope(t, seconds, attack, release) * volume);
  }
  return samples;
}

// Appends to `out`, and entries read before a faulty one stay there when this returns false.
bool ReadSoundRecipes(const std::string& text, const std::string& path,
                      std::vector<SoundRecipe>& out, std::string& error) {
  const std::string file = "Failed to read '" + path + "'";
  const auto doc = Parse(text, file, error);
  if (!doc) return false;
  const JsonValue* sounds = doc->root().Find("sounds");
  if (!sounds || !sounds->IsArray()) return Fail(error, file, {}, "expected {\"sounds\": [...]}.");
  for (size_t i = 0; i < sounds->size(); ++i) {
    const std::string where = file + ": /sounds/" + std::to_string(i);
    SoundRecipe r;
    if (!ReadEntry((*sounds)[i], where, r, error)) return false;
    // Compares with everything in `out`, including recipes it held before the call, so reading
    // several files into one list also catches names shared between them.
    for (const SoundRecipe& other : out) {
      if (other.name == r.name)
        return Fail(error, where, "name", "\"" + r.name + "\" is used twice.");
    }
    out.push_back(std::move(r));
  }
  return true;
}

// Expects a fresh `out`: absent keys keep the values it has, and voices are appended to those
// already in it.
bool ReadSoundRecipe(const std::string& text, const std::string& where, SoundRecipe& out,
                     std::string& error) {
  const auto doc = Parse(text, where, error);
  return doc && ReadEntry(doc->root(), where, out, error);
}

}  // namespace Platform
