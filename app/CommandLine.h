// The volleyrun command line: parsing and validation, kept apart from main() so that
// tests can feed it argument lists.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct Options {
  bool headless = false;
  std::optional<uint64_t> frames;
  std::optional<double> seconds;
  std::optional<int32_t> seed;
  std::optional<std::string> settingsPath;
  bool strict = false;
  // Print "frame N hash H" every N frames of a run without a window.
  std::optional<uint64_t> hashEvery;
  bool help = false;
  bool version = false;
  // Window and screenshots (the SDL host).
  bool offscreen = false;
  int32_t width = 540;
  int32_t height = 960;
  std::optional<float> dpi;
  // Frames per second a window or off-screen run is held to; 0 runs unthrottled.
  std::optional<int32_t> fps;
  std::optional<std::string> screenshotPath;
  std::optional<double> screenshotEvery;
  std::optional<std::string> outDir;
  bool demo = false;
  // A scene file to play instead of the build list's scene 1 (the splash still comes first).
  std::optional<std::string> scenePath;
  // Scripted pointer input (see app/InputScript.h).
  std::optional<std::string> inputPath;
  // The autoplay bot (see app/Autoplay.h) and how many levels it plays.
  bool autoplay = false;
  // --autoplay-no-steer: the same bot and taps, never steering (how much steering pays).
  bool autoplaySteers = true;
  int32_t levels = 3;
  // Record the run's input to a file, or replay one (see app/Replay.h); a replay runs
  // headless unless --offscreen or --window asks for a renderer.
  std::optional<std::string> recordPath;
  std::optional<std::string> replayPath;
  bool window = false;
  // Random input through the host's event path (see app/Monkey.h), from this seed.
  std::optional<uint32_t> monkeySeed;
  // Print the resident memory as the autoplay bot goes (level 1, then every 50).
  bool report = false;
  // Development builds: reload the running level when a data file changes (app/AssetWatch.h).
  bool watch = false;
  // With --autoplay: write the per-level balance figures as JSON to this file.
  std::optional<std::string> balancePath;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the arguments are valid
  bool ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace App
