// The checks across loaded data that need the engine's higher libraries (physics), added
// to every asset database by RegisterAssetTypes.
#pragma once

#include <memory>

#include "platform/assets/DataChecks.h"

namespace Tools {

// A trigger collider whose contacts could never report: no rigid body on its object or
// above it, and none on any loaded object with a collider that might touch it.
std::unique_ptr<Platform::DataCheck> MakeTriggerCheck();

void RegisterDataChecks();

}  // namespace Tools
