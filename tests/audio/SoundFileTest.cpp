// Sound files as the game's data holds them: plain 16-bit PCM, the browser build's
// delta-coded samples, and recipes made into samples when played. The recipe form must give
// the very samples of the committed WAV on every build (the browser's included), or the
// browser's sounds would differ from the desktop's.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/app/WholeFile.h"
#include "platform/audio/SoundFile.h"
#include "platform/audio/SoundRecipe.h"

using namespace Platform;

namespace {

// The low byte goes first, as RIFF numbers are stored: 22050 is 0x5622 and becomes the bytes 22 56
// 00 00.
void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}
// The top half of v is dropped, so a negative sample can be passed as a converted uint32_t: -1000
// arrives as 0xFFFFFC18 and is written as 18 FC, its 16-bit two's complement form.
void Put16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v));
  out.push_back(static_cast<char>(v >> 8));
}

// A WAV with a format chunk (unless `format` is 0) and one chunk `tag` holding `body`.
std::string Wav(const char* tag, const std::string& body, uint32_t rate = 22050, int format = 1,
                int bits = 16, int channels = 1) {
  // The chunks are built first because the RIFF header in front of them has to state their total
  // size.
  std::string chunks;
  if (format) {
    chunks += "fmt ";
    Put32(chunks, 16);
    Put16(chunks, static_cast<uint32_t>(format));
    Put16(chunks, static_cast<uint32_t>(channels));
    Put32(chunks, rate);
    // The byte rate and, below, the block size of 2 are those of mono 16-bit sound whatever
    // channels and bits say. A test that passes other values changes just the channel or bit
    // field.
    Put32(chunks, rate * 2);
    Put16(chunks, 2);
    Put16(chunks, static_cast<uint32_t>(bits));
  }
  chunks += tag;
  Put32(chunks, static_cast<uint32_t>(body.size()));
  chunks += body;
  std::string out = "RIFF";
  // The RIFF size counts what follows it: the four letters WAVE and the chunks, but not the eight
  // bytes of RIFF and the size itself.
  Put32(out, static_cast<uint32_t>(4 + chunks.size()));
  return out + "WAVE" + chunks;
}

// The samples of `wav` as "vrdp": differences, low bytes then high bytes.
std::string DeltaPlanes(const std::vector<int16_t>& samples) {
  // Two planes of one byte per sample, joined at the end. The samples 0, 1000, -1000 have the
  // differences 0, 0x03E8 and 0xF830, so low is 00 E8 30 and high is 00 03 F8.
  std::string low, high;
  uint16_t previous = 0;
  for (int16_t s : samples) {
    // The difference wraps modulo 65536, so a step of any height fits in 16 bits: from 32767 to
    // -32768 it is 1, and adding 1 modulo 65536 leads back.
    const uint16_t d = static_cast<uint16_t>(static_cast<uint16_t>(s) - previous);
    previous = static_cast<uint16_t>(s);
    low.push_back(static_cast<char>(d & 0xFF));
    high.push_back(static_cast<char>(d >> 8));
  }
  return low + high;
}

// Reads at most 16 MiB. EXPECT is used because ASSERT cannot return from a function with a result;
// the failure is recorded with its path and reason, and the caller goes on with an empty text.
std::string ReadOrFail(const std::string& path) {
  std::string reason;
  const auto text = ReadWholeFile(path, 16u << 20, &reason);
  EXPECT_TRUE(text) << path << ": " << reason;
  return text.value_or("");
}

// The recipe entries of the sounds file as their own JSON texts, by a walk over brackets.
std::vector<std::string> RecipeTexts(const std::string& file) {
  std::vector<std::string> out;
  // The first '[' of the file must be the one that opens the list of sounds. The walk starts
  // behind it, so depth 0 means between two entries.
  const size_t list = file.find('[');
  int depth = 0;
  bool inString = false;
  size_t start = 0;
  for (size_t i = list + 1; i < file.size() && depth >= 0; ++i) {
    const char c = file[i];
    // Brackets inside a string must not change the depth. A backslash also skips the character
    // after it, so an escaped quote does not end the string.
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      // Only a bracket met at depth 0 starts an entry; those of its voices or notes just go
      // deeper.
      if (depth++ == 0) start = i;
    } else if (c == '}' || c == ']') {
      // Back at depth 0 an entry is complete and is copied with both its brackets. The ']' that
      // closes the list takes depth to -1, which ends the loop before the rest of the file is
      // read.
      if (--depth == 0) out.push_back(file.substr(start, i + 1 - start));
    }
  }
  return out;
}

// Each recipe is decoded in three forms: the committed WAV, the recipe's own text in a vrsy chunk,
// and the committed samples delta-coded in a vrdp chunk. The paths are relative, so the test must
// run from the folder that holds assets.
TEST(SoundFileTest, EveryRecipeMakesTheSamplesOfItsCommittedWav) {
  const std::string file = ReadOrFail("assets/audio/sounds.json");
  std::vector<SoundRecipe> recipes;
  std::string error;
  ASSERT_TRUE(ReadSoundRecipes(file, "sounds.json", recipes, error)) << error;
  const std::vector<std::string> texts = RecipeTexts(file);
  // texts[i] and recipes[i] are paired by position below, so the bracket walk and the real reader
  // must find the same number of entries.
  ASSERT_EQ(texts.size(), recipes.size());
  // With an empty list the loop would check nothing and the test would still pass.
  ASSERT_GE(recipes.size(), 2u);
  for (size_t i = 0; i < recipes.size(); ++i) {
    SCOPED_TRACE(recipes[i].name);
    SoundSamples committed, made, delta;
    ASSERT_TRUE(
        DecodeSoundFile(ReadOrFail("assets/audio/" + recipes[i].name + ".wav"), committed, error))
        << error;
    // The header has to carry the recipe's own rate, since the decoder refuses a recipe that makes
    // another one.
    ASSERT_TRUE(DecodeSoundFile(Wav("vrsy", texts[i], recipes[i].Rate()), made, error)) << error;
    EXPECT_EQ(made.rate, committed.rate);
    EXPECT_EQ(made.channels, 1);
    ASSERT_EQ(made.samples.size(), committed.samples.size());
    // Differences are counted, so a wrong recipe gives one failure with a number instead of one
    // for each sample.
    size_t differ = 0;
    for (size_t n = 0; n < made.samples.size(); ++n)
      differ += made.samples[n] != committed.samples[n];
    EXPECT_EQ(differ, 0u) << "samples that differ from the committed WAV";
    // The delta-coded form of the same samples gives them back exactly.
    ASSERT_TRUE(
        DecodeSoundFile(Wav("vrdp", DeltaPlanes(committed.samples), committed.rate), delta, error))
        << error;
    EXPECT_EQ(delta.samples, committed.samples);
  }
}

TEST(SoundFileTest, ReadsPlainSamplesAndRefusesWhatItCannotPlay) {
  std::string pcm;
  // The values include both ends of the 16-bit range, where a mistake in sign or clamping would
  // show.
  for (int v : {0, 1000, -1000, 32767, -32768}) Put16(pcm, static_cast<uint32_t>(v));
  SoundSamples sound;
  std::string error;
  ASSERT_TRUE(DecodeSoundFile(Wav("data", pcm, 8000), sound, error)) << error;
  EXPECT_EQ(sound.rate, 8000u);
  EXPECT_EQ(sound.samples, (std::vector<int16_t>{0, 1000, -1000, 32767, -32768}));

  // A length that runs past the end (a file cut short) plays the samples that are there.
  std::string cut = Wav("data", pcm, 8000);
  // Four bytes are two of the five samples, so three remain, while the chunk's length field still
  // says ten bytes.
  cut.resize(cut.size() - 4);
  ASSERT_TRUE(DecodeSoundFile(cut, sound, error)) << error;
  EXPECT_EQ(sound.samples.size(), 3u);

  // Each case is meant to have one fault, and its message is compared whole, so rewording an error
  // in the decoder means changing it here too.
  const struct {
    const char* name;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"not RIFF", "OggS and more bytes", "not a RIFF WAVE file"},
      {"empty", "", "not a RIFF WAVE file"},
      {"8-bit", Wav("data", pcm, 8000, 1, 8), "not 16-bit PCM"},
      {"float", Wav("data", pcm, 8000, 3, 32), "not 16-bit PCM"},
      {"no format chunk", Wav("data", pcm, 8000, 0), "its samples come before its format chunk"},
      {"no samples", Wav("LIST", "abcd"), "no samples in it"},
      {"no channels", Wav("data", pcm, 8000, 1, 16, 0), "no channels or no sample rate"},
      {"a bad recipe", Wav("vrsy", R"({"name":"x","waveform":"sine","loud":1})"),
       "its recipe: unknown key \"loud\"."},
      {"a recipe out of range", Wav("vrsy", R"({"name":"x","waveform":"sine","volume":3})"),
       "its recipe/volume: expected a number from 0.000000 to 1.000000, found 3."},
      {"a recipe of another rate", Wav("vrsy", R"({"name":"x","waveform":"sine"})", 44100),
       "its recipe makes another sample rate or channel count"},
      {"not JSON", Wav("vrsy", "{name"),
       "its recipe: not valid JSON (line 1, column 2: expected a key in quotes, found 'n')."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A message left by the case before must not pass for this one's.
    error.clear();
    EXPECT_FALSE(DecodeSoundFile(c.bytes, sound, error));
    EXPECT_EQ(error, c.error);
  }
}

// Errors give the place as a path with indexes from 0: /sounds/0/voices/0/notes/1 is the second
// note of the first voice, here 200, which is past 127.
TEST(SoundFileTest, RecipeErrorsNameTheEntryAndField) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"sounds": [{"name": "a", "waveform": "sine"}, {"name": "a", "waveform": "saw"}]})",
       "Failed to read 'f.json': /sounds/1/name: \"a\" is used twice."},
      {R"({"sounds": [{"name": "a/b", "waveform": "sine"}]})",
       "Failed to read 'f.json': /sounds/0/name: expected a file name without folders or dots."},
      {R"({"sounds": [{"name": "a", "waveform": "hum"}]})",
       "Failed to read 'f.json': /sounds/0/waveform: expected one of sine, square, triangle, saw, "
       "noise, found \"hum\"."},
      {R"({"sounds": [{"name": "m", "voices": [{"waveform": "saw", "notes": [60, 200]}]}]})",
       "Failed to read 'f.json': /sounds/0/voices/0/notes/1: expected a whole number from 0 to "
       "127, found 200."},
      {R"({"sounds": [{"name": "a", "waveform": "saw", "seconds": "long"}]})",
       "Failed to read 'f.json': /sounds/0/seconds: expected a number, found \"long\"."},
      {R"({"tunes": []})", "Failed to read 'f.json': expected {\"sounds\": [...]}."},
  };
  for (const auto& c : cases) {
    std::vector<SoundRecipe> recipes;
    std::string error;
    EXPECT_FALSE(ReadSoundRecipes(c.text, "f.json", recipes, error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
