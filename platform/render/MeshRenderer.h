// MeshRenderer: draws a mesh (usually a primitive) with a list of materials at its
// scene object's world pose.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transient.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshAsset.h"

namespace Platform {

// The "mesh" of a renderer in data: a primitive by name, or "None" when code provides the
// mesh (or there is none).
template <>
struct FieldTypeFor<std::optional<PrimitiveType>> {
  static const FieldType& Get();
};

class MeshRenderer : public Component {
  PLATFORM_TYPE_NAME(MeshRenderer)

 public:
  MeshRenderer() = default;
  explicit MeshRenderer(PrimitiveType primitive, std::shared_ptr<Material> material = nullptr);
  // A copy shares the original's meshes and materials; a material instanced by the
  // original is shared too, and the copy instances its own on first `material()` (which
  // materials a renderer made itself is run-time state that no copy takes).

  const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
  virtual void SetMesh(std::shared_ptr<const Mesh> mesh);
  void SetPrimitive(PrimitiveType primitive) { SetMesh(Mesh::Primitive(primitive)); }

  // Material slots, one per sub-mesh; the renderer draws the whole mesh once per slot
  // (the primitives have one sub-mesh, so one slot is the norm). An empty list draws
  // with a default white material.
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // Slot 0, possibly shared with other renderers: edits show on all of them.
  Material* sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0].get(); }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // Slot 0 as this renderer's own copy, made on first call (and a fresh default material
  // when the list is empty): the way to tint one object without touching the others.
  Material& material();
  // Every slot as this renderer's own copy.
  std::vector<Material*> materials();

  // Blend-shape weights for the renderer to apply; empty for a plain mesh renderer.
  virtual const std::vector<float>& blendShapeWeights() const;

  // One material slot as data describes it. Colours are named properties ("_BaseColor",
  // "_EmissionColor"), textures are slots by property name ("_BaseMap", "_EmissionMap")
  // with an image path, offset and scale, as on Material itself:
  //   {"type": "MeshRenderer", "mesh": "Box", "materials": [{"shading": "Unlit",
  //     "colors": {"_BaseColor": "#ff8800"},
  //     "textures": [{"name": "_EmissionMap", "offset": [0, 0.5]}]}]}
  struct MaterialData {
    std::string name = "Material";
    ShadingModel shading = ShadingModel::Lit;
    BlendMode blendMode = BlendMode::Opaque;
    std::map<std::string, Color> colors;
    std::vector<TextureSlot> textures;

    void Reflect(Visitor& v);
  };

  // ---- Data ("mesh", "materials") ----
  // What the file asks for, turned into the mesh and the material slots when the renderer
  // is created, and only where code has not set them already, so data never undoes what
  // code did first. Not kept in step with later SetMesh or material edits.
  std::optional<PrimitiveType> primitive;
  // Blend shapes added to the primitive ("blendShapes": [{"name": "Key 1", "scale":
  // [2.5, 0.6, 1], "pivot": [0, -0.5, 0]}]); the renderer gets a mesh of its own.
  std::vector<BlendShapeData> blendShapes;
  // A mesh asset shared with other renderers ("meshAsset": {"asset": "meshes/spoon.asset.json"});
  // it takes the place of "mesh" and "blendShapes".
  Ref<MeshAsset> meshAsset;
  // Each entry becomes a material of this renderer's own.
  std::vector<MaterialData> materialData;

  void Reflect(Visitor& v) override;
  // Whether the data says which mesh to use, and the blend shapes that mesh will have.
  bool MeshFromData() const { return meshAsset || primitive; }
  std::vector<std::string_view> DataBlendShapeNames() const;
  void ValidateData(DataErrors& errors) const;

  void EngineOnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  std::shared_ptr<const Mesh> mesh_;

 private:
  std::vector<std::shared_ptr<Material>> materials_;
  // Whether slot `i` holds a material this renderer made itself (and may edit in place).
  bool OwnsMaterial(size_t i) const;
  std::shared_ptr<Material>& Instance(size_t i);

  // The materials this renderer made. Weak, so that one it has let go of can never be
  // taken for another that reuses its address; Transient, so that no copy (and no
  // assignment) believes it made the original's.
  Transient<std::vector<std::weak_ptr<const Material>>> instanced_;
};

}  // namespace Platform
