// Command-line parsing with an error that names the flag and the bad value.
#include "app/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace App {
namespace {

bool ParseUnsigned(const std::string& text, uint64_t& out) {
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  errno = 0;
  char* end = nullptr;
  unsigned long long v = std::strtoull(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return false;
  out = v;
  return true;
}

bool ParseInt32(const std::string& text, int32_t& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < std::numeric_limits<int32_t>::min() ||
      v > std::numeric_limits<int32_t>::max())
    return false;
  out = static_cast<int32_t>(v);
  return true;
}

bool ParseSeconds(const std::string& text, double& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (errno != 0 || *end != '\0' || !std::isfinite(v) || v < 0) return false;
  out = v;
  return true;
}

}  // namespace

std::string UsageText() {
  return "usage: volleyrun [--headless] [--frames N | --seconds S] [--seed N]\n"
         "                 [--settings PATH] [--strict] [--help] [--version]\n"
         "  --headless      run the frame loop without a window (fixed 1/60 s step)\n"
         "  --frames N      stop after N frames\n"
         "  --seconds S     stop after S seconds of game-loop time\n"
         "  --seed N        seed the shared random generator (32-bit integer)\n"
         "  --settings PATH use this settings file instead of the user's data directory\n"
         "  --strict        exit with status 1 if anything was logged as an error\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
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
      if (!ParseUnsigned(v, n)) return fail("--frames expects a whole number of frames, got '" + v + "'");
      r.options.frames = n;
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v)) return fail("--seconds needs a number of seconds");
      if (!ParseSeconds(v, s)) return fail("--seconds expects a non-negative number, got '" + v + "'");
      r.options.seconds = s;
    } else if (a == "--seed") {
      int32_t s = 0;
      if (!value(v)) return fail("--seed needs a number");
      if (!ParseInt32(v, s)) return fail("--seed expects a 32-bit integer, got '" + v + "'");
      r.options.seed = s;
    } else if (a == "--settings") {
      if (!value(v) || v.empty()) return fail("--settings needs a file path");
      r.options.settingsPath = v;
    } else {
      return fail("unknown option '" + a + "'");
    }
  }
  if (r.options.frames && r.options.seconds) return fail("--frames and --seconds cannot be combined");
  return r;
}

}  // namespace App
