// NullRenderer: draws nothing and counts what it was given, for headless runs and tests.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/render/Renderer.h"

namespace Platform {

class NullRenderer final : public Renderer {
 public:
  void Render(const RenderWorld& world) override;
  std::string_view name() const override { return "null"; }

  uint64_t frames() const { return frames_; }
  // What the last frame listed.
  size_t meshRenderers() const { return meshRenderers_; }
  size_t textLabels() const { return textLabels_; }
  size_t particles() const { return particles_; }

 private:
  uint64_t frames_ = 0;
  size_t meshRenderers_ = 0;
  size_t textLabels_ = 0;
  size_t particles_ = 0;
};

}  // namespace Platform
