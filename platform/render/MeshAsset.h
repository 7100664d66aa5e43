// Meshes from data: a primitive with named blend shapes, either as a shared mesh asset
//   {"type": "MeshAsset", "primitive": "Box",
//    "blendShapes": [{"name": "Key 1", "scale": [2.5, 0.6, 1], "pivot": [0, -0.5, 0]}]}
// named by a renderer's "meshAsset", or inline on a renderer next to its "mesh" primitive.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/DataAsset.h"
#include "platform/assets/DataErrors.h"
#include "platform/assets/Visitor.h"
#include "platform/render/Mesh.h"

namespace Platform {

// One blend shape as data declares it: at weight 100 every vertex is scaled about `pivot`
// by `scale`, then moved by `offset` (object space).
struct BlendShapeData {
  std::string name;
  Vector3 scale{1, 1, 1};
  Vector3 pivot{0, 0, 0};
  Vector3 offset{0, 0, 0};

  void Reflect(Visitor& v);
};

// A new copy of the primitive with the shapes added in order; null with the reason when a
// shape is refused (an empty or repeated name).
std::shared_ptr<Mesh> BuildMesh(PrimitiveType primitive, const std::vector<BlendShapeData>& shapes,
                                std::string* error);
// Reports every repeated shape name at <field>/<index>/name.
void ValidateBlendShapes(const std::vector<BlendShapeData>& shapes, std::string_view field,
                         DataErrors& errors);

class MeshAsset : public DataAsset {
  PLATFORM_TYPE_NAME(MeshAsset)

 public:
  PrimitiveType primitive = PrimitiveType::Box;
  std::vector<BlendShapeData> blendShapes;

  // Built on first use from the fields and shared by every renderer that names the asset.
  const std::shared_ptr<const Mesh>& mesh() const;

  void Reflect(Visitor& v) override;
  void ValidateData(DataErrors& errors) const;

 private:
  mutable std::shared_ptr<const Mesh> mesh_;
};

}  // namespace Platform
