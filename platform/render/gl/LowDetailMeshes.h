// LowDetailMeshes: coarser versions of the round primitives (sphere, cylinder, capsule)
// of the same size, which the renderer draws for instances that cover few pixels:
// far objects then cost a software rasteriser, or a phone, a fraction of the triangles.
#pragma once

#include <memory>

#include "platform/render/Mesh.h"

namespace Platform {

class LowDetailMeshes {
 public:
  // Below these sizes on screen (the bounding box's diagonal in pixels) the 12-segment
  // and then the 8-segment stand-ins are drawn.
  static constexpr float kCoarsePixels = 48;
  static constexpr float kCoarsestPixels = 20;

  // The mesh to draw for `primitive` at that size: a stand-in for a small round shared
  // primitive, otherwise the primitive itself.
  static const Mesh* For(const Mesh* primitive, float pixels);
  // Built with the winding and normals the engine's own primitives use; `segments` is
  // a multiple of 4.
  static Mesh Build(PrimitiveType type, int segments);
};

}  // namespace Platform
