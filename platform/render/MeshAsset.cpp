// Building primitives with blend shapes declared in data.
#include "platform/render/MeshAsset.h"

#include "platform/app/Log.h"
#include "platform/app/Math.h"

namespace Platform {

// Turns declared blend shapes into per-vertex offsets on a newly created primitive, and caches the
// result for a mesh asset. Building stops at the first shape the mesh refuses and returns null,
// whereas validation goes on through the list and reports each repeat. The asset builds on the
// first call to mesh() and keeps that mesh, so field edits made afterwards do not reach it.
std::shared_ptr<Mesh> BuildMesh(PrimitiveType primitive, const std::vector<BlendShapeData>& shapes,
                                std::string* error) {
  auto mesh = std::make_shared<Mesh>(Mesh::CreatePrimitive(primitive));
  for (const BlendShapeData& data : shapes) {
    BlendShape shape;
    shape.name = data.name;
    shape.deltaPositions.reserve(mesh->vertexCount());
    // With scale.y 0.6, pivot.y -0.5 and no offset, a vertex at y 0.5 gets 1.0 * -0.4 = -0.4 and
    // ends at 0.1 at full weight; one level with the pivot keeps its height.
    for (const Vector3& p : mesh->positions())
      shape.deltaPositions.push_back((p - data.pivot) * (data.scale - 1.0f) + data.offset);
    // Normals of a non-uniformly scaled surface scale by the inverse.
    const Vector3& s = data.scale;
    // Uniform scale leaves directions alone and a zero factor cannot be divided by, so both leave
    // the normal deltas empty.
    if (!(s.x == s.y && s.y == s.z) && s.x != 0 && s.y != 0 && s.z != 0) {
      shape.deltaNormals.reserve(mesh->vertexCount());
      for (const Vector3& n : mesh->normals())
        shape.deltaNormals.push_back(glm::normalize(n / s) - n);
    }
    if (!mesh->AddBlendShape(std::move(shape), error)) return nullptr;
  }
  return mesh;
}

void ValidateBlendShapes(const std::vector<BlendShapeData>& shapes, std::string_view field,
                         DataErrors& errors) {
  for (size_t i = 0; i < shapes.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      if (shapes[j].name != shapes[i].name || shapes[i].name.empty()) continue;
      errors.Error({field, std::to_string(i), "name"},
                   "expected a blend shape name that no other shape of the mesh has, found \"" +
                       shapes[i].name + "\" (also the name of shape " + std::to_string(j) + ")");
      // One error per shape, against its earliest namesake: three equal names give two errors,
      // both citing shape 0.
      break;
    }
  }
}

const std::shared_ptr<const Mesh>& MeshAsset::mesh() const {
  if (!mesh_) {
    std::string error;
    std::shared_ptr<Mesh> built = BuildMesh(primitive, blendShapes, &error);
    if (!built) {
      // Loading refuses such data; this is for assets filled in by code.
      Log::Error("Failed to build the mesh of '" + name() + "': " + error + ".");
      // Without shapes nothing can be refused, so this result is not null and the null error
      // pointer is never written.
      built = BuildMesh(primitive, {}, nullptr);
    }
    built->SetName(name());
    mesh_ = std::move(built);
  }
  return mesh_;
}

void MeshAsset::ValidateData(DataErrors& errors) const {
  ValidateBlendShapes(blendShapes, "blendShapes", errors);
}

void BlendShapeData::Reflect(Visitor& v) {
  v.Field("name", name, Required);
  v.Field("scale", scale);
  v.Field("pivot", pivot);
  v.Field("offset", offset);
}

void MeshAsset::Reflect(Visitor& v) {
  v.Field("primitive", primitive);
  v.Field("blendShapes", blendShapes);
}

}  // namespace Platform
