/*
 * Walks the chunks of a RIFF WAVE byte string and turns the first sample chunk it meets into
 * 16-bit samples. The format chunk has to come before it, because the format, bit depth, channels
 * and rate read there decide whether the samples are accepted. Plain samples are copied, packed
 * differences are summed, and a recipe is parsed and synthesized. On failure `out` may already
 * hold a rate and channel count.
 */
#include "platform/audio/SoundFile.h"

#include <algorithm>

#include "platform/audio/SoundRecipe.h"

namespace Platform {

namespace {

uint32_t Byte(std::string_view b, size_t at) {
  // Without the unsigned cast a byte of 0x80 or more could sign-extend and spoil the values ORed
  // together from it.
  return static_cast<unsigned char>(b[at]);
}
uint32_t U32(std::string_view b, size_t at) {
  return Byte(b, at) | (Byte(b, at + 1) << 8) | (Byte(b, at + 2) << 16) | (Byte(b, at + 3) << 24);
}
uint16_t U16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(Byte(b, at) | (Byte(b, at + 1) << 8));
}
bool Tag(std::string_view b, size_t at, const char* tag) {
  return b.substr(at, 4) == tag;
}

bool Fail(std::string& error, const char* message) {
  error = message;
  return false;
}

}  // namespace

bool DecodeSoundFile(std::string_view bytes, SoundSamples& out, std::string& error) {
  if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE"))
    return Fail(error, "not a RIFF WAVE file");
  bool haveFormat = false;
  int format = 0, bits = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const size_t length = U32(bytes, at + 4), body = at + 8;
    const size_t size = std::min(length, bytes.size() - body);  // a cut-off file plays its part
    if (Tag(bytes, at, "fmt ")) {
      if (size < 16) return Fail(error, "its format chunk is cut short");
      format = U16(bytes, body);
      out.channels = U16(bytes, body + 2);
      out.rate = U32(bytes, body + 4);
      bits = U16(bytes, body + 14);
      haveFormat = true;
    } else if (Tag(bytes, at, "data") || Tag(bytes, at, "vrdp") || Tag(bytes, at, "vrsy")) {
      if (!haveFormat) return Fail(error, "its samples come before its format chunk");
      if (format != 1 || bits != 16) return Fail(error, "not 16-bit PCM");
      if (out.channels < 1 || out.rate == 0) return Fail(error, "no channels or no sample rate");
      if (Tag(bytes, at, "vrsy")) {
        SoundRecipe recipe;
        if (!ReadSoundRecipe(std::string(bytes.substr(body, size)), "its recipe", recipe, error))
          return false;
        // The samples must match the header they came with: one channel, at the rate the recipe
        // produces.
        if (out.channels != 1 || recipe.Rate() != out.rate)
          return Fail(error, "its recipe makes another sample rate or channel count");
        out.samples = recipe.Synthesize();
        return true;
      }
      // Two bytes make a sample, so an odd last byte is dropped.
      const size_t count = size / 2;
      out.samples.resize(count);
      if (Tag(bytes, at, "data")) {
        for (size_t n = 0; n < count; ++n)
          out.samples[n] = static_cast<int16_t>(U16(bytes, body + 2 * n));
      } else {
        uint16_t previous = 0;
        for (size_t n = 0; n < count; ++n) {
          // Low bytes fill the first half and high bytes the second. The sum wraps at 16 bits, so
          // differences 5 and 65534 give samples 5 and 3.
          previous = static_cast<uint16_t>(
              previous + (Byte(bytes, body + n) | (Byte(bytes, body + count + n) << 8)));
          out.samples[n] = static_cast<int16_t>(previous);
        }
      }
      // Keeps whole frames only: 7 stereo samples become 6.
      out.samples.resize(count - count % static_cast<size_t>(out.channels));
      return true;
    }
    if (length >= bytes.size() - body) break;  // the last chunk (or one cut short)
    // Chunks are padded to an even length, so one of 5 bytes is followed by a pad byte that must
    // be skipped.
    at = body + length + (length & 1);
  }
  return Fail(error, "no samples in it");
}

}  // namespace Platform
