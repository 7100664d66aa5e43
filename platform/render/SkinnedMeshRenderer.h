// SkinnedMeshRenderer: a mesh renderer whose mesh is deformed by named blend-shape
// weights (the spoon widens this way).
#pragma once

#include <map>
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
  // Weights are kept per shape index; a new mesh starts with the weights named in
  // `namedBlendShapeWeights` and every other weight at 0.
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

  // ---- Data ("blendShapeWeights") ----
  // Weights by shape name, given to every mesh the renderer gets (from data or code); a
  // name the mesh does not have is logged as an error and skipped.
  std::map<std::string, float> namedBlendShapeWeights;

  void Reflect(Visitor& v) override;
  // When the data names the mesh, every weight must name one of its blend shapes.
  void ValidateData(DataErrors& errors) const;

 private:
  bool CheckIndex(int index, const char* operation) const;

  std::vector<float> weights_;
};

}  // namespace Platform
