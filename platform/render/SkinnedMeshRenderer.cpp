// Blend-shape weights of skinned meshes, checked against the mesh's shapes.
#include "platform/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "platform/app/Log.h"
#include "platform/assets/DidYouMean.h"
#include "platform/engine/SceneObject.h"

namespace Platform {

// Keeps one weight per blend shape index in weights_ and lets callers change it by index, while
// the data gives weights by shape name. Setting a mesh turns the names into indices, so the named
// map is read again for each new mesh and an unknown name costs only its own entry. ValidateData
// compares the same names with those the data declares, before a mesh object is needed.
void SkinnedMeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
  MeshRenderer::SetMesh(std::move(mesh));
  // The base call comes first because the count is read from mesh_. Weights set by index on the
  // previous mesh are dropped here, and with no mesh the list ends up empty.
  weights_.assign(static_cast<size_t>(blendShapeCount()), 0.0f);
  if (!mesh_) return;
  for (const auto& [shape, weight] : namedBlendShapeWeights) {
    int index = mesh_->GetBlendShapeIndex(shape);
    if (index < 0) {
      Log::Error("Failed to set blend shape weight '" + shape + "' on '" + name() +
                 "': SkinnedMeshRenderer.blendShapeWeights names a shape that the mesh '" +
                 mesh_->name() + "' does not have.");
      continue;
    }
    weights_[static_cast<size_t>(index)] = weight;
  }
}

void SkinnedMeshRenderer::ValidateData(DataErrors& errors) const {
  MeshRenderer::ValidateData(errors);
  if (!MeshFromData()) return;  // code gives the mesh; SetMesh checks the names then
  const std::vector<std::string_view> names = DataBlendShapeNames();
  std::string list;
  // The separator goes before each name but the first, so shapes "a" and "b" give "a, b".
  for (std::string_view n : names) list += (list.empty() ? "" : ", ") + std::string(n);
  for (const auto& [shape, weight] : namedBlendShapeWeights) {
    if (std::find(names.begin(), names.end(), shape) != names.end()) continue;
    errors.Error({"blendShapeWeights", shape},
                 names.empty()
                     ? "expected no weights, since the mesh declares no blend shapes, found a "
                       "weight for \"" + shape + "\""
                     : "expected the name of a blend shape of the mesh (" + list +
                           "), found \"" + shape + "\"" + DidYouMean(shape, names));
  }
}

int SkinnedMeshRenderer::blendShapeCount() const {
  return mesh_ ? mesh_->blendShapeCount() : 0;
}

int SkinnedMeshRenderer::GetBlendShapeIndex(std::string_view name) const {
  return mesh_ ? mesh_->GetBlendShapeIndex(name) : -1;
}

// With no mesh the count is 0, so every index is refused. The -1 of a failed name lookup is
// refused too, so a lookup result can be passed straight in.
bool SkinnedMeshRenderer::CheckIndex(int index, const char* operation) const {
  if (index >= 0 && index < blendShapeCount()) return true;
  Log::Error(std::string("Failed to ") + operation + " on '" + name() + "': blend shape index " +
             std::to_string(index) + " is out of range (the mesh has " +
             std::to_string(blendShapeCount()) + " blend shapes).");
  return false;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (!CheckIndex(index, "set a blend shape weight")) return;
  // The mesh may have been swapped behind SetMesh's back through a copy.
  if (weights_.size() != static_cast<size_t>(blendShapeCount()))
    weights_.resize(static_cast<size_t>(blendShapeCount()), 0.0f);
  weights_[static_cast<size_t>(index)] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  if (!CheckIndex(index, "read a blend shape weight")) return 0;
  size_t i = static_cast<size_t>(index);
  // The list can be shorter than the mesh's shape count until a weight is set; an index past its
  // end reads as 0, the value the resize would give it.
  return i < weights_.size() ? weights_[i] : 0.0f;
}

void SkinnedMeshRenderer::Reflect(Visitor& v) {
  MeshRenderer::Reflect(v);
  // Only the named map is visited; weights set by index are not part of the data.
  v.Field("blendShapeWeights", namedBlendShapeWeights);
}

}  // namespace Platform
