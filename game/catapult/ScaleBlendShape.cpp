// Adding the scale blend shape to the renderer's own mesh.
#include "game/catapult/ScaleBlendShape.h"

#include <memory>

#include "platform/app/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace Talvo::Game {

// When its object is created, gives the object's skinned mesh one more blend shape, working on a
// copy and swapping it in only once the shape was added. SpoonManager finds such a shape by name
// in its OnStart, so the work is done here rather than later.
void ScaleBlendShape::OnCreate() {
  auto* renderer = GetComponent<Platform::SkinnedMeshRenderer>();
  if (!renderer) {
    Platform::Log::Error("Failed to add the blend shape '" + shapeName + "' on '" + name() +
                         "': the object has no SkinnedMeshRenderer.");
    return;
  }
  if (!renderer->mesh() && renderer->primitive) renderer->SetPrimitive(*renderer->primitive);
  const std::shared_ptr<const Platform::Mesh>& current = renderer->mesh();
  if (!current) {
    Platform::Log::Error("Failed to add the blend shape '" + shapeName + "' on '" + name() +
                         "': the SkinnedMeshRenderer has no mesh.");
    return;
  }
  // A mesh that already has a shape of this name is kept, with that shape's own scale and pivot.
  if (current->GetBlendShapeIndex(shapeName) >= 0) return;
  // Other renderers may hold the same mesh, so the shape goes into a copy.
  auto own = std::make_shared<Platform::Mesh>(*current);
  std::string error;
  if (!own->AddScaleBlendShape(shapeName, scale, pivot, &error)) {
    Platform::Log::Error("Failed to add the blend shape '" + shapeName + "' on '" + name() +
                         "': " + error + ".");
    return;
  }
  renderer->SetMesh(std::move(own));
}

}  // namespace Talvo::Game
