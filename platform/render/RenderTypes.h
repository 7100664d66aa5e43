// Registers the render components by the names scene and template files use.
#pragma once

namespace Platform {

// "MeshRenderer", "SkinnedMeshRenderer", "TextLabel", "ParticleSystem", "Camera",
// "VirtualCamera" and "Light". Call it once at start, before loading data; calling it
// again is harmless.
void RegisterRenderTypes();

}  // namespace Platform
