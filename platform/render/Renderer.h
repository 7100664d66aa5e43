// Renderer: the drawing back end behind the render world (OpenGL in interactive runs,
// NullRenderer when headless), so nothing above it asks whether a window exists.
#pragma once

#include <string_view>

namespace Platform {

class RenderWorld;

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Draws one frame. Called once per frame in the render phase, after particles and the
  // camera have been advanced; the world's lists must not be changed from here.
  virtual void Render(const RenderWorld& world) = 0;
  virtual std::string_view name() const = 0;
};

}  // namespace Platform
