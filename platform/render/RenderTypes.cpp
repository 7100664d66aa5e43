// The render components in the asset type registry.
#include "platform/render/ContactShadow.h"
#include "platform/render/RenderTypes.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/MeshAsset.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/VirtualCamera.h"

namespace Platform {

// Each RegisterType call hands one type to the asset type registry as a template argument, without
// spelling a name here. Environment, MeshAsset and ContactShadow are registered along with the
// types listed at the declaration, so this body is the full list to extend.
void RegisterRenderTypes() {
  RegisterType<MeshRenderer>();
  RegisterType<SkinnedMeshRenderer>();
  RegisterType<TextLabel>();
  RegisterType<ParticleSystem>();
  RegisterType<Camera>();
  RegisterType<VirtualCamera>();
  RegisterType<Light>();
  RegisterType<Environment>();
  RegisterType<MeshAsset>();
  RegisterType<ContactShadow>();
}

}  // namespace Platform
