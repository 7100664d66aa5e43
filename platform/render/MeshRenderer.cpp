// Mesh renderers: material slots with copy-on-first-use instances, and registration
// with the render world while live.
#include "platform/render/MeshRenderer.h"

#include "platform/render/RenderWorld.h"

namespace Platform {

MeshRenderer::MeshRenderer(PrimitiveType primitive, std::shared_ptr<Material> material)
    : mesh_(Mesh::Primitive(primitive)) {
  if (material) SetSharedMaterial(std::move(material));
}

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other),
      mesh_(other.mesh_),
      materials_(other.materials_),
      instanced_(other.materials_.size(), false) {}

MeshRenderer& MeshRenderer::operator=(const MeshRenderer& other) {
  Component::operator=(other);
  mesh_ = other.mesh_;
  materials_ = other.materials_;
  instanced_.assign(materials_.size(), false);
  return *this;
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
  mesh_ = std::move(mesh);
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  instanced_.assign(materials_.size(), false);
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    instanced_.push_back(false);
  } else {
    materials_[0] = std::move(material);
    instanced_[0] = false;
  }
}

Material& MeshRenderer::material() {
  if (materials_.empty()) {
    materials_.push_back(std::make_shared<Material>());
    instanced_.push_back(true);
  }
  if (!instanced_[0] || !materials_[0]) {
    materials_[0] =
        materials_[0] ? std::make_shared<Material>(*materials_[0]) : std::make_shared<Material>();
    instanced_[0] = true;
  }
  return *materials_[0];
}

std::vector<Material*> MeshRenderer::materials() {
  std::vector<Material*> out;
  for (size_t i = 0; i < materials_.size(); ++i) {
    if (!instanced_[i] || !materials_[i]) {
      materials_[i] =
          materials_[i] ? std::make_shared<Material>(*materials_[i]) : std::make_shared<Material>();
      instanced_[i] = true;
    }
    out.push_back(materials_[i].get());
  }
  return out;
}

const std::vector<float>& MeshRenderer::blendShapeWeights() const {
  static const std::vector<float> none;
  return none;
}

void MeshRenderer::OnEnable() {
  RenderWorld::Current().Add(*this);
}

void MeshRenderer::OnDisable() {
  if (RenderWorld* world = RenderWorld::Find(Runtime::Current())) world->Remove(*this);
}

}  // namespace Platform
