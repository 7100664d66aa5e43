// The game's entry point.
#include <cstdio>
#include <string>
#include <vector>

#include "Game.h"

// Turns the command line, less the program name, into a run and its exit status; options that fail
// to parse give 2, help gives 0.
int main(int argc, char** argv) {
  std::string error;
  auto options = Stacker::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), &error);
  if (!options) {
    std::fprintf(stderr, "stacker: %s\n%s", error.c_str(), Stacker::UsageText().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(Stacker::UsageText().c_str(), stdout);
    return 0;
  }
  return Stacker::RunGame(*options).exitStatus;
}
