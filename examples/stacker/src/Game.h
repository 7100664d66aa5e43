// One run of the game: the command line, the services, the scenes and the frame loop.
// main() parses and calls RunGame; the tests call RunGame with options of their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Stacker {

struct Options {
  bool headless = false;   // the frame loop without a window, at a fixed 1/60 s step
  bool offscreen = false;  // rendered without a display (SDL's off-screen driver)
  std::optional<uint64_t> frames;
  std::optional<double> seconds;
  std::optional<int32_t> seed;
  // The settings file; "" keeps the settings in memory (tests).
  std::optional<std::string> settingsPath;
  std::optional<std::string> assetsPath;
  std::optional<std::string> screenshotPath;  // saved at the end of a window or off-screen run
  bool autoplay = false;
  int32_t levels = 0;  // with autoplay: stop after this many levels (0: play on)
  bool strict = false;  // exit status 1 when an error was logged
  bool help = false;
};

// The options, or none with the reason in `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error);
std::string UsageText();

struct RunResult {
  int exitStatus = 0;
  uint64_t frames = 0;
  uint64_t errors = 0;
  int32_t levelsClaimed = 0;  // by the autoplay bot
};

// Runs the game as the options say and prints the summary line.
RunResult RunGame(const Options& options);

// Every type the game's data files may name: the framework's and the game's own.
void RegisterTypes();

}  // namespace Stacker
