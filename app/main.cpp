// volleyrun: the game's entry point. Parses the command line, sets up the services
// and runs the frame loop.
#include <chrono>
#include <csignal>
#include <exception>
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "platform/app/Log.h"

int main(int argc, char** argv) {
#ifdef SIGXFSZ
  // Past a file-size limit (ulimit -f) a write then fails with EFBIG, which the settings
  // store handles as a full disk, instead of the signal ending the process.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  std::vector<std::string> args(argv + 1, argv + argc);
  App::ParseResult parsed = App::ParseCommandLine(args);
  if (!parsed.ok()) {
    std::fprintf(stderr, "volleyrun: %s\n%s", parsed.error.c_str(), App::UsageText().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(App::UsageText().c_str(), stdout);
    return 0;
  }
  // Whatever the run throws (a bot or player set up on a game that did not come up) is
  // reported, never left to terminate the process.
  try {
    return App::RunGame(parsed.options);
  } catch (const std::exception& e) {
    const std::string message = std::string("Failed to run the game: ") + e.what() + ".";
    Platform::Log::Error(message);
  } catch (...) {
    Platform::Log::Error("Failed to run the game: an unknown exception.");
  }
  return 1;
}
