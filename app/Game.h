// Sets up the engine's services for one run and drives the frame loop.
#pragma once

#include "app/CommandLine.h"

namespace App {

// Runs the game as the options say; returns the process exit status.
int RunGame(const Options& options);

}  // namespace App
