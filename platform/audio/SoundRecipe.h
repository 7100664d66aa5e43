// SoundRecipe: a sound the project makes itself, from a few numbers (the recipes of
// assets/audio/sounds.json). make-sounds writes the desktop's WAV files from them, and the
// browser build ships the recipe in place of the samples and makes them when the sound is
// first played; both run this code, so the samples are the same.
//
// One recipe per sound: {"name": "throw", "waveform": "noise", "startHz": 900,
// "endHz": 200, "seconds": 0.25, "attack": 0.01, "release": 0.15, "volume": 0.6}.
// A tune instead has "voices" played together, each a waveform, a volume and a list of
// MIDI note numbers (0 rests), one per "beat" seconds, every note with the attack and
// release: {"name": "music", "beat": 0.25, "sampleRate": 11025, "voices": [{"waveform":
// "triangle", "volume": 0.3, "notes": [60, 64, 67, 0]}]}. Its notes end inside their beat,
// so the sound loops without a click.
// Waveforms: sine, square, triangle, saw, noise (noise is filtered, its cut-off follows the
// sweep). The pitch sweeps exponentially from startHz to endHz; the envelope rises over
// `attack` seconds, holds, and falls over the last `release` seconds. The noise has a fixed
// seed, so a recipe gives the same samples on every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

enum class SoundWaveform : uint8_t { Sine, Square, Triangle, Saw, Noise };

struct SoundVoice {
  SoundWaveform waveform = SoundWaveform::Sine;  // a tune's noise voice plays as a saw
  double volume = 0.3;
  std::vector<int> notes;  // MIDI numbers, 0 for a rest
};

struct SoundRecipe {
  static constexpr int kSampleRate = 22050;  // of a sound that is not a tune

  std::string name;
  SoundWaveform waveform = SoundWaveform::Sine;
  double startHz = 440, endHz = 440, seconds = 0.2, attack = 0.005, release = 0.05, volume = 0.8;
  double sampleRate = kSampleRate, beat = 0.25;
  std::vector<SoundVoice> voices;  // a tune when not empty

  // Samples per second of what Synthesize makes.
  uint32_t Rate() const;
  // 16-bit mono samples.
  std::vector<int16_t> Synthesize() const;
};

// The recipes of a sounds file's text ({"sounds": [...]}); false with `error` naming the
// file (`path`), the entry and the field at fault ("Failed to read 'P': /sounds/2/volume:
// expected a number from 0 to 1, found 3.").
bool ReadSoundRecipes(const std::string& text, const std::string& path,
                      std::vector<SoundRecipe>& out, std::string& error);

// One recipe from the text of its JSON object; `where` starts the error message.
bool ReadSoundRecipe(const std::string& text, const std::string& where, SoundRecipe& out,
                     std::string& error);

}  // namespace Platform
