// Command-line parsing with an error that names the flag and the bad value.
#include "app/CommandLine.h"

#include "app/TextNumbers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace App {
namespace {

bool ParseSeconds(const std::string& text, double& out) {
  double v = 0;
  if (!ParseFinite(text, v) || v < 0) return false;
  out = v;
  return true;
}

// "540x960": two whole numbers of pixels, each from 1 to 16384.
bool ParseSize(const std::string& text, int32_t& width, int32_t& height) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  uint64_t w = 0, h = 0;
  if (!ParseUnsigned(text.substr(0, x), w) || !ParseUnsigned(text.substr(x + 1), h)) return false;
  if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
  width = static_cast<int32_t>(w);
  height = static_cast<int32_t>(h);
  return true;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() > suffix.size() &&
         s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::string UsageText() {
  return "usage: volleyrun [--headless | --offscreen] [--frames N | --seconds S] [--seed N]\n"
         "                 [--settings PATH] [--strict] [--hash-every N] [--help] [--version]\n"
         "                 [--demo] [--size WxH] [--dpi N] [--fps N] [--screenshot PATH.png]\n"
         "                 [--screenshot-every S --out DIR] [--input FILE] [--scene PATH]\n"
         "                 [--autoplay | --autoplay-no-steer [--levels N]]\n"
         "                 [--record FILE | --replay FILE [--window]] [--monkey SEED] [--report]\n"
         "                 [--watch] [--balance FILE.json]\n"
         "  --headless      run the frame loop without a window (fixed 1/60 s step)\n"
         "  --offscreen     render without a display (SDL's off-screen driver)\n"
         "  --frames N      stop after N frames\n"
         "  --seconds S     stop after S seconds of game-loop time\n"
         "  --seed N        seed the shared random generator (32-bit integer)\n"
         "  --settings PATH use this settings file instead of the user's data directory\n"
         "  --strict        exit with status 1 if anything was logged as an error\n"
         "  --hash-every N  print the frame number and state hash every N frames\n"
         "  --demo          show the engine demo scene instead of the game\n"
         "  --scene PATH    play this scene file (under assets/) after the splash\n"
         "  --size WxH      window size in pixels (default 540x960)\n"
         "  --dpi N         screen dots per inch, overriding what the display reports\n"
         "  --fps N         hold a window or off-screen run to N frames per second (0: as\n"
         "                  fast as the GPU draws them); default: the game's target frame\n"
         "                  rate, else the display's refresh rate (60 off-screen)\n"
         "  --screenshot PATH.png      save the last frame as a PNG after the run\n"
         "  --screenshot-every S       save a PNG every S seconds into --out DIR\n"
         "  --input FILE    feed the pointer events of FILE, one per line:\n"
         "                  TIME down|move|up ID X Y [px|screen] (game seconds; pixels or\n"
         "                  screen fractions, origin bottom-left; # starts a comment)\n"
         "  --autoplay      let a bot play through the pointer events a finger makes and\n"
         "                  print a line per level; with --strict, exit 1 when a level\n"
         "                  does not reach the wall within 3 minutes of game time\n"
         "  --autoplay-no-steer  the same bot with the same taps, never steering: what\n"
         "                  a run earns without steering, printed the same way\n"
         "  --levels N      the number of levels --autoplay plays (default 3)\n"
         "  --record FILE   write the seed, the version, every input event with its frame\n"
         "                  and the state hash of each frame to FILE (docs/replay.md)\n"
         "  --replay FILE   play a recording again at the same frames, headless unless\n"
         "                  --offscreen or --window; exits 1 at the first frame whose hash\n"
         "                  differs from the recording's\n"
         "  --monkey SEED   random taps, drags, touches, keys, pauses and corner gestures\n"
         "                  through the host's event path; needs --seconds or --frames\n"
         "  --watch         development builds: when a data file under assets/ changes,\n"
         "                  check it and reload the running level (errors are shown and\n"
         "                  play goes on with the old data)\n"
         "  --balance FILE.json  with --autoplay: write per-level figures (time, coins,\n"
         "                  gates, bricks, money, upgrades) to FILE.json\n"
         "  --report        with --autoplay: print the resident memory at level 1 and every\n"
         "                  50 levels, and a summary line: levels per second (wall clock)\n"
         "                  and the memory at level 50 against the last level's\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  bool levelsGiven = false;
  auto fail = [&](const std::string& message) {
    r.error = message;
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      r.options.headless = true;
    } else if (a == "--strict") {
      r.options.strict = true;
    } else if (a == "--help" || a == "-h") {
      r.options.help = true;
    } else if (a == "--version") {
      r.options.version = true;
    } else if (a == "--frames") {
      uint64_t n = 0;
      if (!value(v)) return fail("--frames needs a number of frames");
      if (!ParseUnsigned(v, n))
        return fail("--frames expects a whole number of frames, got '" + v + "'");
      r.options.frames = n;
    } else if (a == "--hash-every") {
      uint64_t n = 0;
      if (!value(v)) return fail("--hash-every needs a number of frames");
      if (!ParseUnsigned(v, n) || n == 0)
        return fail("--hash-every expects a whole number of frames from 1 up, got '" + v + "'");
      r.options.hashEvery = n;
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v)) return fail("--seconds needs a number of seconds");
      if (!ParseSeconds(v, s))
        return fail("--seconds expects a non-negative number, got '" + v + "'");
      r.options.seconds = s;
    } else if (a == "--seed") {
      int32_t s = 0;
      if (!value(v)) return fail("--seed needs a number");
      if (!ParseInt32(v, s)) return fail("--seed expects a 32-bit integer, got '" + v + "'");
      r.options.seed = s;
    } else if (a == "--settings") {
      if (!value(v) || v.empty()) return fail("--settings needs a file path");
      r.options.settingsPath = v;
    } else if (a == "--offscreen") {
      r.options.offscreen = true;
    } else if (a == "--demo") {
      r.options.demo = true;
    } else if (a == "--size") {
      if (!value(v)) return fail("--size needs a size such as 540x960");
      if (!ParseSize(v, r.options.width, r.options.height))
        return fail("--size expects WIDTHxHEIGHT in pixels from 1 to 16384, got '" + v + "'");
    } else if (a == "--dpi") {
      double d = 0;
      if (!value(v)) return fail("--dpi needs a number of dots per inch");
      if (!ParseSeconds(v, d) || d <= 0 || d > 10000)
        return fail("--dpi expects a positive number of dots per inch, got '" + v + "'");
      r.options.dpi = static_cast<float>(d);
    } else if (a == "--fps") {
      int32_t fps = 0;
      if (!value(v)) return fail("--fps needs a number of frames per second");
      if (!ParseInt32(v, fps) || fps < 0 || fps > 10000)
        return fail("--fps expects frames per second from 0 (unthrottled) to 10000, got '" + v +
                    "'");
      r.options.fps = fps;
    } else if (a == "--screenshot") {
      if (!value(v) || v.empty()) return fail("--screenshot needs a file path ending in .png");
      if (!EndsWith(v, ".png"))
        return fail("--screenshot expects a path ending in .png, got '" + v + "'");
      r.options.screenshotPath = v;
    } else if (a == "--screenshot-every") {
      double s = 0;
      if (!value(v)) return fail("--screenshot-every needs a number of seconds");
      if (!ParseSeconds(v, s) || s <= 0)
        return fail("--screenshot-every expects a positive number of seconds, got '" + v + "'");
      r.options.screenshotEvery = s;
    } else if (a == "--scene") {
      if (!value(v) || v.empty()) return fail("--scene needs a scene file path");
      if (!EndsWith(v, ".scene.json"))
        return fail("--scene expects a path ending in .scene.json, got '" + v + "'");
      r.options.scenePath = v;
    } else if (a == "--input") {
      if (!value(v) || v.empty()) return fail("--input needs a file of pointer events");
      r.options.inputPath = v;
    } else if (a == "--autoplay") {
      r.options.autoplay = true;
    } else if (a == "--autoplay-no-steer") {
      r.options.autoplay = true;
      r.options.autoplaySteers = false;
    } else if (a == "--levels") {
      int32_t n = 0;
      if (!value(v)) return fail("--levels needs a number of levels");
      if (!ParseInt32(v, n) || n < 1 || n > 1000)
        return fail("--levels expects a whole number of levels from 1 to 1000, got '" + v + "'");
      r.options.levels = n;
      levelsGiven = true;
    } else if (a == "--record") {
      if (!value(v) || v.empty()) return fail("--record needs a file to write the run's input to");
      r.options.recordPath = v;
    } else if (a == "--replay") {
      if (!value(v) || v.empty()) return fail("--replay needs a recording made with --record");
      r.options.replayPath = v;
    } else if (a == "--monkey") {
      uint64_t n = 0;
      if (!value(v)) return fail("--monkey needs a seed");
      if (!ParseUnsigned(v, n) || n > 0xffffffffull)
        return fail("--monkey expects a seed from 0 to 4294967295, got '" + v + "'");
      r.options.monkeySeed = static_cast<uint32_t>(n);
    } else if (a == "--report") {
      r.options.report = true;
    } else if (a == "--watch") {
      r.options.watch = true;
    } else if (a == "--balance") {
      if (!value(v) || v.empty()) return fail("--balance needs a file to write the figures to");
      if (!EndsWith(v, ".json"))
        return fail("--balance expects a path ending in .json, got '" + v + "'");
      r.options.balancePath = v;
    } else if (a == "--window") {
      r.options.window = true;
    } else if (a == "--out") {
      if (!value(v) || v.empty()) return fail("--out needs a directory");
      r.options.outDir = v;
    } else {
      return fail("unknown option '" + a + "'");
    }
  }
  if (r.options.report && !r.options.autoplay) return fail("--report only goes with --autoplay");
  if (r.options.balancePath && !r.options.autoplay)
    return fail("--balance only goes with --autoplay");
  if (r.options.monkeySeed && !r.options.frames && !r.options.seconds)
    return fail("--monkey needs --seconds S or --frames N to end the run");
  if (r.options.monkeySeed && r.options.replayPath)
    return fail("--monkey and --replay cannot be combined (record the monkey's run instead)");
  if (levelsGiven && !r.options.autoplay) return fail("--levels only goes with --autoplay");
  if (r.options.autoplay && r.options.inputPath)
    return fail("--autoplay and --input cannot be combined");
  if (r.options.autoplay && r.options.replayPath)
    return fail("--autoplay and --replay cannot be combined (a replay brings its own input)");
  if (r.options.recordPath && r.options.replayPath)
    return fail("--record and --replay cannot be combined");
  if (r.options.window && !r.options.replayPath)
    return fail("--window only goes with --replay (other runs open a window by default)");
  if (r.options.window && (r.options.headless || r.options.offscreen))
    return fail("--window cannot be combined with --headless or --offscreen");
  if (r.options.replayPath && !r.options.offscreen && !r.options.window) r.options.headless = true;
  if (r.options.frames && r.options.seconds) return fail("--frames and --seconds cannot be combined");
  if (r.options.headless && r.options.offscreen)
    return fail("--headless and --offscreen cannot be combined");
  if (r.options.headless && (r.options.screenshotPath || r.options.screenshotEvery))
    return fail("screenshots need a renderer: use --offscreen instead of --headless");
  if (r.options.demo && r.options.scenePath) return fail("--demo and --scene cannot be combined");
  if (r.options.screenshotEvery && !r.options.outDir)
    return fail("--screenshot-every needs --out DIR");
  if (r.options.outDir && !r.options.screenshotEvery)
    return fail("--out only goes with --screenshot-every");
  return r;
}

}  // namespace App
