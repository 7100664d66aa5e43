// SoundFile: the samples of a 16-bit PCM WAV file as the game's data holds it. Besides the
// plain "data" chunk, the browser build's packing (tools/web/pack-assets.py) writes two
// forms that its gzip transfer packs far smaller:
//   "vrdp"  the same samples as differences from the previous one (modulo 2^16), all low
//           bytes first, then all high bytes;
//   "vrsy"  the text of the sound's recipe (SoundRecipe.h), made into samples here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct SoundSamples {
  uint32_t rate = 0;
  int channels = 0;
  std::vector<int16_t> samples;  // interleaved by channel
};

// False with `error` saying what is wrong ("not a RIFF WAVE file", "a 24-bit WAV; the game
// plays 16-bit PCM", ...) when `bytes` is not one of the forms above.
bool DecodeSoundFile(std::string_view bytes, SoundSamples& out, std::string& error);

}  // namespace Platform
