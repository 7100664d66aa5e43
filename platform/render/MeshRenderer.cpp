// Mesh renderers: material slots with copy-on-first-use instances, the mesh and materials
// data names, and registration with the render world while live.
#include "platform/render/MeshRenderer.h"

#include "platform/app/Log.h"
#include "platform/app/Math.h"
#include "platform/assets/AssetPath.h"
#include "platform/render/RenderWorld.h"

namespace Platform {
namespace {

using OptionalPrimitive = std::optional<PrimitiveType>;

// Connects a renderer's declared data to the mesh and material slots it draws with. The field type
// at the top lets an optional primitive be read and written as an enum with an extra "None"
// member. On creation the declared fields fill in the mesh and the slots, each only where code has
// set nothing yet. Slots may hold materials shared with other renderers; a list of weak references
// records which ones this renderer made, and asking for an editable material copies a slot not on
// that list. Enabling and disabling add the renderer to the render world and take it out.
class PrimitiveFieldType final : public detail::TypedField<OptionalPrimitive, EnumFieldType> {
 public:
  // Outside the enumerators' range, which starts at 0 for Box, so "None" cannot be mistaken for a
  // primitive.
  static constexpr int64_t kNone = -1;

  std::string Name() const override { return "PrimitiveType"; }
  const std::vector<EnumMember>& members() const override {
    static const std::vector<EnumMember> members = [] {
      std::vector<EnumMember> out{{"None", kNone}};
      for (const auto& m : EnumNames(PrimitiveType{}))
        out.push_back({m.name, static_cast<int64_t>(m.value)});
      return out;
    }();
    return members;
  }
  int64_t Get(const void* value) const override {
    const auto& v = *static_cast<const OptionalPrimitive*>(value);
    return v ? static_cast<int64_t>(*v) : kNone;
  }
  // The number is cast without a range check, so callers must pass a value taken from members().
  void Set(void* value, int64_t number) const override {
    auto& v = *static_cast<OptionalPrimitive*>(value);
    if (number == kNone) {
      v.reset();
    } else {
      v = static_cast<PrimitiveType>(number);
    }
  }
};

}  // namespace

const FieldType& FieldTypeFor<std::optional<PrimitiveType>>::Get() {
  static const PrimitiveFieldType type;
  return type;
}

// Because the mesh is set here, EngineOnCreate later ignores the mesh fields from data; a null
// material leaves the slot list empty, so materials from data still apply.
MeshRenderer::MeshRenderer(PrimitiveType primitive, std::shared_ptr<Material> material)
    : mesh_(Mesh::Primitive(primitive)) {
  if (material) SetSharedMaterial(std::move(material));
}

bool MeshRenderer::OwnsMaterial(size_t i) const {
  // Empty slots are ruled out first, since an expired entry below locks to null and would
  // otherwise match them.
  if (i >= materials_.size() || !materials_[i]) return false;
  for (const auto& made : *instanced_) {
    if (made.lock() == materials_[i]) return true;
  }
  return false;
}

// Needs i below the slot count, as the slot is written without a check. A second call finds the
// slot owned and returns the same material, so earlier edits are kept.
std::shared_ptr<Material>& MeshRenderer::Instance(size_t i) {
  if (!OwnsMaterial(i)) {
    materials_[i] =
        materials_[i] ? std::make_shared<Material>(*materials_[i]) : std::make_shared<Material>();
    // Pruning before each addition keeps materials that have since been released from piling up in
    // the list.
    std::erase_if(*instanced_, [](const auto& made) { return made.expired(); });
    instanced_->push_back(materials_[i]);
  }
  return materials_[i];
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
  mesh_ = std::move(mesh);
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  instanced_->clear();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  // Given from outside, so shared even when this renderer once made the same one.
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
  } else {
    materials_[0] = std::move(material);
  }
  // Forgetting the match makes the next material() call copy it instead of editing what others may
  // hold. A null material matches the expired entries, which only tidies the list.
  std::erase_if(*instanced_, [&](const auto& made) { return made.lock() == materials_[0]; });
}

Material& MeshRenderer::material() {
  // The new slot is null, which Instance then fills with a default material.
  if (materials_.empty()) materials_.emplace_back();
  return *Instance(0);
}

std::vector<Material*> MeshRenderer::materials() {
  std::vector<Material*> out;
  for (size_t i = 0; i < materials_.size(); ++i) out.push_back(Instance(i).get());
  return out;
}

// Static, so the returned reference stays valid after the call.
const std::vector<float>& MeshRenderer::blendShapeWeights() const {
  static const std::vector<float> none;
  return none;
}

std::vector<std::string_view> MeshRenderer::DataBlendShapeNames() const {
  std::vector<std::string_view> names;
  // The asset's shapes win over the renderer's own list, the same precedence EngineOnCreate uses
  // to pick the mesh.
  for (const BlendShapeData& shape : meshAsset ? meshAsset->blendShapes : blendShapes)
    names.push_back(shape.name);
  return names;
}

void MeshRenderer::ValidateData(DataErrors& errors) const {
  if (meshAsset && !blendShapes.empty()) {
    errors.Error({"blendShapes"},
                 "expected no blend shapes here, since the mesh comes from \"meshAsset\" '" +
                     meshAsset->path() + "' (declare them there), found a list");
  }
  ValidateBlendShapes(blendShapes, "blendShapes", errors);
}

void MeshRenderer::EngineOnCreate() {
  // A mesh set by code comes first, then the asset, then the primitive with its own shapes, then
  // the shared plain primitive. Only the third case builds geometry for this renderer alone.
  if (!mesh_ && meshAsset) {
    SetMesh(meshAsset->mesh());
  } else if (!mesh_ && primitive && !blendShapes.empty()) {
    std::string error;
    std::shared_ptr<Mesh> mesh = BuildMesh(*primitive, blendShapes, &error);
    if (mesh) {
      SetMesh(std::move(mesh));
    } else {
      Log::Error("Failed to build the mesh of '" + name() + "': MeshRenderer.blendShapes: " +
                 error + ".");
      // Falls back to the undeformed primitive, so a refused shape costs the blend shapes but not
      // the whole object.
      SetPrimitive(*primitive);
    }
  } else if (!mesh_ && primitive) {
    SetPrimitive(*primitive);
  }
  // Even one slot set by code, null or not, keeps all declared materials out; the two lists are
  // not merged.
  if (!materials_.empty() || materialData.empty()) return;
  std::vector<std::shared_ptr<Material>> built;
  for (size_t i = 0; i < materialData.size(); ++i) {
    const MaterialData& data = materialData[i];
    auto material = std::make_shared<Material>(data.name);
    material->SetShading(data.shading);
    material->SetBlendMode(data.blendMode);
    for (const auto& [property, color] : data.colors) material->SetColor(property, color);
    for (size_t t = 0; t < data.textures.size(); ++t) {
      const TextureSlot& slot = data.textures[t];
      const std::string field =
          "MeshRenderer.materials[" + std::to_string(i) + "].textures[" + std::to_string(t) + "]";
      if (slot.name.empty()) {
        Log::Error("Failed to set up the materials of '" + name() + "': " + field +
                   ".name: expected a texture property such as \"_BaseMap\", found \"\".");
        // Drops only this texture; the material and its remaining textures are still set up.
        continue;
      }
      std::string texture;
      // An empty path skips normalisation and is passed on as it is, so a slot can carry just an
      // offset and scale for its property.
      if (!slot.texture.empty()) {
        std::string reason;
        std::optional<std::string> path = NormalizeAssetPath(slot.texture, reason);
        if (!path) {
          Log::Error("Failed to set up the materials of '" + name() + "': " + field +
                     ".texture: expected a path inside the assets folder, found \"" + slot.texture +
                     "\" (" + reason + ").");
          continue;
        }
        texture = std::move(*path);
      }
      material->SetTexture(slot.name, std::move(texture));
      material->SetTextureOffset(slot.name, slot.offset);
      material->SetTextureScale(slot.name, slot.scale);
    }
    built.push_back(std::move(material));
  }
  // Built here, so they are this renderer's own: material() edits them in place.
  SetSharedMaterials(std::move(built));
  // Must follow SetSharedMaterials, which clears this list; registered earlier, the materials
  // would count as shared and be copied on the first material() call.
  for (const auto& made : materials_) instanced_->push_back(made);
}

void MeshRenderer::OnEnable() {
  RenderWorld::Current().Add(*this);
}

void MeshRenderer::OnDisable() {
  // The lookup can come back null, in which case there is nothing to be removed from.
  if (RenderWorld* world = RenderWorld::Find(Runtime::Current())) world->Remove(*this);
}

void MeshRenderer::MaterialData::Reflect(Visitor& v) {
  v.Field("name", name);
  v.Field("shading", shading);
  v.Field("blendMode", blendMode);
  v.Field("colors", colors);
  v.Field("textures", textures);
}

void MeshRenderer::Reflect(Visitor& v) {
  Component::Reflect(v);
  // The data keys "mesh" and "materials" fill primitive and materialData, not the live mesh_ and
  // materials_.
  v.Field("mesh", primitive);
  v.Field("blendShapes", blendShapes);
  v.Field("meshAsset", meshAsset);
  v.Field("materials", materialData);
}

}  // namespace Platform
