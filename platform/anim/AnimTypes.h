// Registers the animation types by the names data files use.
#pragma once

namespace Platform {

// The "Animator" component and the "AnimatorControllerAsset" data asset it names. Call it
// once at start, before loading data; calling it again is harmless.
void RegisterAnimTypes();

}  // namespace Platform
