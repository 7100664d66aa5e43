// The demo scene: a lit ground, labelled primitives, a button that changes a label and
// a drag that moves a cube sideways — what `volleyrun --demo` shows, and what runs
// while no game scene exists.
#pragma once

#include "platform/engine/Scene.h"

namespace App {

// Path of the demo in the build list.
inline constexpr const char* kDemoScenePath = "scenes/demo.scene";

// Builds the demo's objects into the scene being loaded.
void BuildDemoScene(Platform::Scene& scene);

}  // namespace App
