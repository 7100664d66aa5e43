// The game's entry point.
#include <cstdio>
#include <string>
#include <vector>

#include "Game.h"

// Parses the arguments after the program name and runs the game: a parse error prints usage to
// stderr and exits 2, help prints it to stdout and exits 0.
int main(int argc, char** argv) {
  std::string error;
  auto options = NewGame::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), &error);
  if (!options) {
    std::fprintf(stderr, "newgame: %s\n%s", error.c_str(), NewGame::UsageText().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(NewGame::UsageText().c_str(), stdout);
    return 0;
  }
  return NewGame::RunGame(*options).exitStatus;
}
