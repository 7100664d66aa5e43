// The splash scene: a full-screen canvas with the logo in a fading group and the
// controller that runs the sequence. It is built in code for now, because the UI
// components cannot yet be named in scene files (they are not in the type registry).
#pragma once

#include "platform/engine/Scene.h"

namespace Talvo::Hestor::Common::SplashScreen {

// Path of the splash scene in the build list.
inline constexpr const char* kSplashScenePath = "scenes/splash.scene";

// Builds the splash scene's objects into the scene being loaded.
void BuildSplashScene(Platform::Scene& scene);

}  // namespace Talvo::Hestor::Common::SplashScreen
