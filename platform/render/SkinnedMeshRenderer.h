// SkinnedMeshRenderer: a mesh renderer whose mesh is deformed by named blend-shape
// weights (the spoon widens this way).
#pragma once

#include <string>
#include <vector>

#include "platform/render/MeshRenderer.h"

namespace Platform {

class SkinnedMeshRenderer : public MeshRenderer {
  PLATFORM_TYPE_NAME(SkinnedMeshRenderer)

 public:
  SkinnedMeshRenderer() = default;

  // The same mesh as mesh(), by the name the data uses.
  const std::shared_ptr<const Mesh>& sharedMesh() const { return mesh_; }
  // Weights are kept per shape index; a new mesh starts with every weight at 0.
  void SetMesh(std::shared_ptr<const Mesh> mesh) override;

  // The index of a named shape of the mesh, -1 when there is none.
  int GetBlendShapeIndex(std::string_view name) const;
  // Weight 100 applies the whole shape. An index that names no shape of the mesh is
  // logged as an error naming this object and changes nothing.
  void SetBlendShapeWeight(int index, float weight);
  // 0 (with an error logged) for an index that names no shape.
  float GetBlendShapeWeight(int index) const;
  int blendShapeCount() const;

  const std::vector<float>& blendShapeWeights() const override { return weights_; }

 private:
  bool CheckIndex(int index, const char* operation) const;

  std::vector<float> weights_;
};

}  // namespace Platform
