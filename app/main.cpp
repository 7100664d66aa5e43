// volleyrun: the game's entry point. Parses the command line, sets up the services
// and runs the frame loop.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"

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
  return App::RunGame(parsed.options);
}
