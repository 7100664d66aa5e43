// make-sounds: turns the sound recipes of assets/audio/sounds.json into small 16-bit mono
// WAV files beside it, so that every sound of the game is made by the project itself.
//
//   make-sounds assets/audio/sounds.json assets/audio          writes every WAV
//   make-sounds --check assets/audio/sounds.json assets/audio  exits 1 when a WAV is stale
//
//   make-sounds --peaks assets/audio                           exits 1 when a WAV reaches
//                                                              -1 dB of full scale (clips)
//
// The recipes and how a sound is made from one: platform/audio/SoundRecipe.h (the browser
// build makes its sounds with the same code). Output is exactly the same on every machine
// (fixed noise seed, integer rounding), so the check can compare bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/SoundRecipe.h"

using Platform::SoundRecipe;

namespace {

bool ReadRecipes(const std::string& path, std::vector<SoundRecipe>& recipes) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "make-sounds: Failed to read '%s': the file cannot be opened.\n",
                 path.c_str());
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  if (!Platform::ReadSoundRecipes(text.str(), path, recipes, error)) {
    std::fprintf(stderr, "make-sounds: %s\n", error.c_str());
    return false;
  }
  return true;
}

// Shifts put the lowest byte first, as WAV requires, whatever the byte order of the machine.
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
  std::vector<SoundRecipe> recipes;
  if (!ReadRecipes(args[0], recipes)) return 2;
  int stale = 0;
  for (const SoundRecipe& r : recipes) {
    const std::vector<uint8_t> bytes = Wav(r.Synthesize(), r.Rate());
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
