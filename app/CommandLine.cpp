// Command-line parsing with an error that names the flag and the bad value. One table of
// options drives both the parser and the usage text: a new flag is one row (and its field
// in Options).
#include "app/CommandLine.h"

#include "app/TextNumbers.h"

#include <set>

namespace App {
namespace {

// Also reads --dpi and --screenshot-every values. Zero passes, so a caller that needs a positive
// number tests for it itself. On failure out keeps its old value.
bool ParseSeconds(const std::string& text, double& out) {
  double v = 0;
  if (!ParseFinite(text, v) || v < 0) return false;
  out = v;
  return true;
}

// "540x960": two whole numbers of pixels, each from 1 to 16384.
bool ParseSize(const std::string& text, int32_t& width, int32_t& height) {
  // Splits at the first 'x', so "540x960x2" hands "960x2" to the number parser as the height.
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  uint64_t w = 0, h = 0;
  if (!ParseUnsigned(text.substr(0, x), w) || !ParseUnsigned(text.substr(x + 1), h)) return false;
  // The range is checked on the 64-bit values, before the casts below, so a huge number is refused
  // instead of wrapping into a valid size.
  if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
  // Written only once both halves have passed: a bad --size leaves the width and height in Options
  // as they were.
  width = static_cast<int32_t>(w);
  height = static_cast<int32_t>(h);
  return true;
}

// The suffix alone does not count: the strict comparison refuses a file named just ".png", and
// also keeps the subtraction below from going under zero. Case matters, so "a.PNG" does not end in
// ".png".
bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() > suffix.size() &&
         s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// What a flag takes after it: nothing, a number (an empty one is a bad number), or a text
// such as a path (an empty one is a missing value).
enum class Takes { Nothing, Number, Text };

// One flag as the parser and the usage text both see it. The apply functions are captureless
// lambdas, and their return type must be exactly std::string to convert to this pointer, which is
// why success is spelled std::string() and not "".
struct OptionRow {
  const char* flag;
  const char* alias;     // another spelling, or null
  Takes takes;
  const char* argument;  // the value's name in the usage text ("N"), null for a switch
  // Must be set on each row that takes a number or a text, since ParseCommandLine appends it to
  // the error unchecked; a switch never reaches that code and leaves it null.
  const char* missing;   // "<flag> needs <missing>" when the value is not there
  const char* help;      // the usage text; each '\n' starts a line of its own
  // Stores the value (empty for a switch) in the options; the error when the value is not
  // one the flag takes, else empty.
  std::string (*apply)(Options& o, const std::string& v);
  bool repeatable = false;  // may be given more than once (the last one counts)
};

// The tail of a bad-value message. The quotes make an empty value visible: got ''.
std::string Got(const std::string& v) { return ", got '" + v + "'"; }

// The order of the rows is the order in the usage text, in both the synopsis and the list. Lookup
// is by exact spelling, so the order has no effect on parsing.
const OptionRow kOptions[] = {
    {"--headless", nullptr, Takes::Nothing, nullptr, nullptr,
     "run the frame loop without a window (fixed 1/60 s step)",
     [](Options& o, const std::string&) { o.headless = true; return std::string(); }},
    {"--offscreen", nullptr, Takes::Nothing, nullptr, nullptr,
     "render without a display (SDL's off-screen driver)",
     [](Options& o, const std::string&) { o.offscreen = true; return std::string(); }},
    {"--frames", nullptr, Takes::Number, "N", "a number of frames", "stop after N frames",
     [](Options& o, const std::string& v) {
       uint64_t n = 0;
       // Zero is a valid count here, and it still counts as given: the optional is set, which is
       // what CheckCombinations tests.
       if (!ParseUnsigned(v, n)) return "--frames expects a whole number of frames" + Got(v);
       o.frames = n;
       return std::string();
     }},
    {"--seconds", nullptr, Takes::Number, "S", "a number of seconds",
     "stop after S seconds of game-loop time",
     [](Options& o, const std::string& v) {
       double s = 0;
       if (!ParseSeconds(v, s)) return "--seconds expects a non-negative number" + Got(v);
       o.seconds = s;
       return std::string();
     }},
    {"--seed", nullptr, Takes::Number, "N", "a number",
     "seed the shared random generator (32-bit integer)",
     [](Options& o, const std::string& v) {
       int32_t s = 0;
       if (!ParseInt32(v, s)) return "--seed expects a 32-bit integer" + Got(v);
       o.seed = s;
       return std::string();
     }},
    {"--settings", nullptr, Takes::Text, "PATH", "a file path",
     "use this settings file instead of the user's data directory",
     [](Options& o, const std::string& v) { o.settingsPath = v; return std::string(); }},
    {"--strict", nullptr, Takes::Nothing, nullptr, nullptr,
     "exit with status 1 if anything was logged as an error",
     [](Options& o, const std::string&) { o.strict = true; return std::string(); }},
    {"--hash-every", nullptr, Takes::Number, "N", "a number of frames",
     "print the frame number and state hash every N frames",
     [](Options& o, const std::string& v) {
       uint64_t n = 0;
       // Zero parses as a whole number but is no usable interval, hence the extra test.
       if (!ParseUnsigned(v, n) || n == 0)
         return "--hash-every expects a whole number of frames from 1 up" + Got(v);
       o.hashEvery = n;
       return std::string();
     }},
    {"--help", "-h", Takes::Nothing, nullptr, nullptr, "print this text and exit",
     [](Options& o, const std::string&) { o.help = true; return std::string(); }},
    {"--version", nullptr, Takes::Nothing, nullptr, nullptr, "print the build's version and exit",
     [](Options& o, const std::string&) { o.version = true; return std::string(); }},
    {"--demo", nullptr, Takes::Nothing, nullptr, nullptr,
     "show the engine demo scene instead of the game",
     [](Options& o, const std::string&) { o.demo = true; return std::string(); }},
    {"--scene", nullptr, Takes::Text, "PATH", "a scene file path",
     "play this scene file (under assets/) after the splash",
     [](Options& o, const std::string& v) {
       if (!EndsWith(v, ".scene.json"))
         return "--scene expects a path ending in .scene.json" + Got(v);
       o.scenePath = v;
       return std::string();
     }},
    {"--size", nullptr, Takes::Number, "WxH", "a size such as 540x960",
     "window size in pixels (default 540x960)",
     [](Options& o, const std::string& v) {
       // Writes straight into the options; ParseSize touches neither field unless the whole value
       // is good.
       if (!ParseSize(v, o.width, o.height))
         return "--size expects WIDTHxHEIGHT in pixels from 1 to 16384" + Got(v);
       return std::string();
     }},
    {"--dpi", nullptr, Takes::Number, "N", "a number of dots per inch",
     "screen dots per inch, overriding what the display reports",
     [](Options& o, const std::string& v) {
       double d = 0;
       // ParseSeconds serves as a plain parser of finite, non-negative numbers here; the range
       // left is above 0 and up to 10000.
       if (!ParseSeconds(v, d) || d <= 0 || d > 10000)
         return "--dpi expects a positive number of dots per inch" + Got(v);
       o.dpi = static_cast<float>(d);
       return std::string();
     }},
    {"--fps", nullptr, Takes::Number, "N", "a number of frames per second",
     "hold a window or off-screen run to N frames per second (0: as\n"
     "fast as the GPU draws them); default: the game's target frame\n"
     "rate, else the display's refresh rate (60 off-screen)",
     [](Options& o, const std::string& v) {
       int32_t fps = 0;
       // Zero is a real setting (unthrottled), distinct from leaving the flag out, which keeps the
       // optional empty.
       if (!ParseInt32(v, fps) || fps < 0 || fps > 10000)
         return "--fps expects frames per second from 0 (unthrottled) to 10000" + Got(v);
       o.fps = fps;
       return std::string();
     }},
    {"--screenshot", nullptr, Takes::Text, "PATH.png", "a file path ending in .png",
     "save the last frame as a PNG after the run",
     [](Options& o, const std::string& v) {
       if (!EndsWith(v, ".png")) return "--screenshot expects a path ending in .png" + Got(v);
       o.screenshotPath = v;
       return std::string();
     }},
    {"--screenshot-every", nullptr, Takes::Number, "S", "a number of seconds",
     "save a PNG every S seconds into --out DIR",
     [](Options& o, const std::string& v) {
       double s = 0;
       // ParseSeconds lets 0 through, and an interval of 0 seconds is refused here.
       if (!ParseSeconds(v, s) || s <= 0)
         return "--screenshot-every expects a positive number of seconds" + Got(v);
       o.screenshotEvery = s;
       return std::string();
     }},
    {"--out", nullptr, Takes::Text, "DIR", "a directory",
     "the folder --screenshot-every saves into",
     [](Options& o, const std::string& v) { o.outDir = v; return std::string(); }},
    {"--input", nullptr, Takes::Text, "FILE", "a file of pointer events",
     "feed the pointer events of FILE, one per line:\n"
     "TIME down|move|up ID X Y [px|screen] (game seconds; pixels or\n"
     "screen fractions, origin bottom-left; # starts a comment)",
     [](Options& o, const std::string& v) { o.inputPath = v; return std::string(); }},
    {"--autoplay", nullptr, Takes::Nothing, nullptr, nullptr,
     "let a bot play through the pointer events a finger makes and\n"
     "print a line per level; with --strict, exit 1 when a level\n"
     "does not reach the wall within 3 minutes of game time",
     [](Options& o, const std::string&) { o.autoplay = true; return std::string(); }},
    {"--autoplay-no-steer", nullptr, Takes::Nothing, nullptr, nullptr,
     "the same bot with the same taps, never steering: what\n"
     "a run earns without steering, printed the same way",
     [](Options& o, const std::string&) {
       // Turns the bot on as well, so this flag alone satisfies the rules that ask for --autoplay.
       // The --autoplay row leaves autoplaySteers alone, so giving both flags means no steering,
       // in either order.
       o.autoplay = true;
       o.autoplaySteers = false;
       return std::string();
     }},
    {"--levels", nullptr, Takes::Number, "N", "a number of levels",
     "the number of levels --autoplay plays (default 3)",
     [](Options& o, const std::string& v) {
       int32_t n = 0;
       if (!ParseInt32(v, n) || n < 1 || n > 1000)
         return "--levels expects a whole number of levels from 1 to 1000" + Got(v);
       o.levels = n;
       return std::string();
     }},
    {"--record", nullptr, Takes::Text, "FILE", "a file to write the run's input to",
     "write the seed, the version, every input event with its frame\n"
     "and the state hash of each frame to FILE (docs/replay.md)",
     [](Options& o, const std::string& v) { o.recordPath = v; return std::string(); }},
    {"--replay", nullptr, Takes::Text, "FILE", "a recording made with --record",
     "play a recording again at the same frames, headless unless\n"
     "--offscreen or --window; exits 1 at the first frame whose hash\n"
     "differs from the recording's",
     [](Options& o, const std::string& v) { o.replayPath = v; return std::string(); }},
    {"--window", nullptr, Takes::Nothing, nullptr, nullptr, "with --replay: show it in a window",
     [](Options& o, const std::string&) { o.window = true; return std::string(); }},
    {"--monkey", nullptr, Takes::Number, "SEED", "a seed",
     "random taps, drags, touches, keys, pauses and corner gestures\n"
     "through the host's event path; needs --seconds or --frames",
     [](Options& o, const std::string& v) {
       uint64_t n = 0;
       // Parsed as 64 bits and then bounded, so 4294967296 is an error and does not wrap to seed 0
       // in the cast.
       if (!ParseUnsigned(v, n) || n > 0xffffffffull)
         return "--monkey expects a seed from 0 to 4294967295" + Got(v);
       o.monkeySeed = static_cast<uint32_t>(n);
       return std::string();
     }},
    {"--watch", nullptr, Takes::Nothing, nullptr, nullptr,
     "development builds: when a data file under assets/ changes,\n"
     "check it and reload the running level (errors are shown and\n"
     "play goes on with the old data)",
     [](Options& o, const std::string&) { o.watch = true; return std::string(); }},
    {"--balance", nullptr, Takes::Text, "FILE.json", "a file to write the figures to",
     "with --autoplay: write per-level figures (time, coins,\n"
     "gates, bricks, money, upgrades) to FILE.json",
     [](Options& o, const std::string& v) {
       if (!EndsWith(v, ".json")) return "--balance expects a path ending in .json" + Got(v);
       o.balancePath = v;
       return std::string();
     }},
    {"--report", nullptr, Takes::Nothing, nullptr, nullptr,
     "with --autoplay: print the resident memory at level 1 and every\n"
     "50 levels, and a summary line: levels per second (wall clock)\n"
     "and the memory at level 50 against the last level's",
     [](Options& o, const std::string&) { o.report = true; return std::string(); }},
};

// Returns a pointer into the static table, valid for the whole run, or null for an unknown
// argument. Only whole arguments match: "--frames=5" is unknown, the value has to be an argument
// of its own.
const OptionRow* FindRow(const std::string& arg) {
  for (const OptionRow& row : kOptions)
    if (arg == row.flag || (row.alias && arg == row.alias)) return &row;
  return nullptr;
}

// "--frames N", as the usage text shows a row.
std::string Synopsis(const OptionRow& row) {
  std::string s = row.flag;
  if (row.argument) s += std::string(" ") + row.argument;
  return s;
}

// The flags that only make sense together, or not at all together; the first broken rule's
// message, else empty. `given` holds the flags on the command line.
std::string CheckCombinations(Options& o, const std::set<std::string>& given) {
  // Most of these tests read optionals, which are set even when the value is 0: --monkey 0 is a
  // monkey run, and --frames 0 counts as an end for it.
  if (o.report && !o.autoplay) return "--report only goes with --autoplay";
  if (o.balancePath && !o.autoplay) return "--balance only goes with --autoplay";
  if (o.monkeySeed && !o.frames && !o.seconds)
    return "--monkey needs --seconds S or --frames N to end the run";
  if (o.monkeySeed && o.replayPath)
    return "--monkey and --replay cannot be combined (record the monkey's run instead)";
  // Options cannot tell a typed "--levels 3" from the default of 3, so this rule looks at the
  // flags given instead.
  if (given.count("--levels") && !o.autoplay) return "--levels only goes with --autoplay";
  if (o.autoplay && o.inputPath) return "--autoplay and --input cannot be combined";
  if (o.autoplay && o.replayPath)
    return "--autoplay and --replay cannot be combined (a replay brings its own input)";
  if (o.recordPath && o.replayPath) return "--record and --replay cannot be combined";
  if (o.window && !o.replayPath)
    return "--window only goes with --replay (other runs open a window by default)";
  // Has to come before headless is filled in for a replay below, so that it judges what the user
  // typed.
  if (o.window && (o.headless || o.offscreen))
    return "--window cannot be combined with --headless or --offscreen";
  // The one place that changes the options, which is why they are not const. It stands ahead of
  // the headless rules so that they see the final mode: --replay with --screenshot and no renderer
  // flag becomes headless here and is then refused by the screenshot rule.
  if (o.replayPath && !o.offscreen && !o.window) o.headless = true;
  if (o.frames && o.seconds) return "--frames and --seconds cannot be combined";
  if (o.headless && o.offscreen) return "--headless and --offscreen cannot be combined";
  if (o.headless && (o.screenshotPath || o.screenshotEvery))
    return "screenshots need a renderer: use --offscreen instead of --headless";
  if (o.demo && o.scenePath) return "--demo and --scene cannot be combined";
  if (o.screenshotEvery && !o.outDir) return "--screenshot-every needs --out DIR";
  if (o.outDir && !o.screenshotEvery) return "--out only goes with --screenshot-every";
  return "";
}

}  // namespace

// Builds two parts from the table: a synopsis wrapped at 80 columns, then a list with the help
// texts aligned in one column.
std::string UsageText() {
  constexpr size_t kWidth = 80, kHelpColumn = 18;
  const std::string lead = "usage: volleyrun";
  std::string text = lead;
  size_t lineLength = lead.size();
  for (const OptionRow& row : kOptions) {
    const std::string item = " [" + Synopsis(row) + "]";
    // An item is never split. After the 16 characters of the lead, the first four items bring the
    // line to 70; " [--seed N]" would make it 81, so it opens a new line, indented to line up
    // under the first item.
    if (lineLength + item.size() > kWidth) {
      text += "\n" + std::string(lead.size(), ' ');
      lineLength = lead.size();
    }
    text += item;
    lineLength += item.size();
  }
  text += "\n";
  for (const OptionRow& row : kOptions) {
    std::string left = "  " + Synopsis(row);
    // The alias shows only in this list; the synopsis above leaves it out.
    if (row.alias) left += std::string(", ") + row.alias;
    // Help starts on the same line only if at least two spaces fit before column 18. "
    // --hash-every N" is 16 characters and gets two; "  --settings PATH" is 17, so its help moves
    // to the next line.
    text += left.size() + 1 < kHelpColumn ? left + std::string(kHelpColumn - left.size(), ' ')
                                          : left + "\n" + std::string(kHelpColumn, ' ');
    for (const char* c = row.help; *c; ++c) {
      text += *c;
      // Each line break inside a help text is followed by the same indent, so the table's strings
      // carry no spaces of their own for alignment.
      if (*c == '\n') text += std::string(kHelpColumn, ' ');
    }
    text += "\n";
  }
  return text;
}

// Each element is looked up as a flag, the first one included, so the caller leaves the program's
// name out. Parsing stops at the first error; the options then hold only what was applied up to
// that point, so ok() has to be checked before they are used.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  std::set<std::string> given;
  for (size_t i = 0; i < args.size(); ++i) {
    const OptionRow* row = FindRow(args[i]);
    if (!row) {
      r.error = "unknown option '" + args[i] + "'";
      return r;
    }
    // The row's main spelling, not the one typed: messages and the duplicate check treat -h and
    // --help as the same flag.
    const std::string flag = row->flag;
    // The insert does two jobs: it records the flag for CheckCombinations and reports whether it
    // was there already.
    if (!given.insert(flag).second && !row->repeatable) {
      r.error = flag + " was given twice; give it once";
      return r;
    }
    std::string value;
    if (row->takes != Takes::Nothing) {
      // An empty number is let through, so that the row's own message can quote it. An empty text
      // would otherwise be stored as a path, so it is reported as missing.
      if (i + 1 >= args.size() || (row->takes == Takes::Text && args[i + 1].empty())) {
        r.error = flag + " needs " + row->missing;
        return r;
      }
      // Advances i past the value, so the loop does not read it as a flag. It is taken as it
      // stands, even with a leading dash: in "--seed -5" the value is "-5".
      value = args[++i];
    }
    r.error = row->apply(r.options, value);
    if (!r.ok()) return r;
  }
  // Runs after the last flag has been stored, so the order of the flags on the command line does
  // not matter to the rules. An empty result leaves the parse successful.
  r.error = CheckCombinations(r.options, given);
  return r;
}

}  // namespace App
