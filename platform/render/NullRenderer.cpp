// The do-nothing renderer: counts frames and what they listed.
#include "platform/render/NullRenderer.h"

#include "platform/app/Math.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"

namespace Platform {

void NullRenderer::Render(const RenderWorld& world) {
  ++frames_;
  meshRenderers_ = world.meshRenderers().size();
  textLabels_ = world.textLabels().size();
  particles_ = 0;
  for (const ParticleSystem* p : world.particleSystems()) particles_ += p->particleCount();
}

}  // namespace Platform
