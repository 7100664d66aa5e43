// What a window shows when the game cannot start (a file the start-up needs has errors):
// the reason in plain text on a dark screen, until the player closes the window.
#pragma once

#include <string>

#include "platform/engine/Scene.h"

namespace App {

inline constexpr const char* kStartupErrorScenePath = "(start-up error)";

// Builds the screen's objects into the scene being loaded.
void BuildStartupErrorScene(Platform::Scene& scene, const std::string& reason);

}  // namespace App
