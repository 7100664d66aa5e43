// Triangle meshes on the CPU: the procedural primitives every model is built from and
// named blend shapes, in the form the GL renderer uploads.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/MathTypes.h"
#include "platform/assets/FieldTypeOf.h"

namespace Platform {

// Sizes follow the usual engine primitives: a unit box, a sphere of diameter 1, a
// cylinder and a capsule of diameter 1 and height 2 along y, a 10 x 10 plane facing +y.
enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Plane };
constexpr auto EnumNames(PrimitiveType) {
  return std::array<EnumName<PrimitiveType>, 5>{{{"Box", PrimitiveType::Box},
                                                 {"Sphere", PrimitiveType::Sphere},
                                                 {"Cylinder", PrimitiveType::Cylinder},
                                                 {"Capsule", PrimitiveType::Capsule},
                                                 {"Plane", PrimitiveType::Plane}}};
}

const char* PrimitiveTypeName(PrimitiveType type);

// Offsets added to the base vertices at weight 100 (weights scale linearly).
struct BlendShape {
  std::string name;
  std::vector<Vector3> deltaPositions;
  std::vector<Vector3> deltaNormals;  // empty: normals are not changed
};

class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) : name_(std::move(name)) {}
  // A copy is new geometry with an id of its own; an assigned mesh keeps its id and counts
  // the assignment as an edit (see Identity). Moves carry the id along.

  // Builds a primitive; every call returns new geometry.
  static Mesh CreatePrimitive(PrimitiveType type);
  // One shared immutable instance per primitive type.
  static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Unique for the run, so that a renderer can key its GPU buffers on it.
  uint64_t id() const { return identity_.id; }
  // Changes on every edit of the geometry or blend shapes.
  uint64_t version() const { return identity_.version; }

  // Positions, normals and uvs are per vertex; indices are triangles that wind
  // clockwise when seen from outside in the engine's left-handed frame. Rejects (with
  // the reason in `error`, the mesh unchanged) mismatched lengths and indices that do
  // not name a vertex.
  bool SetGeometry(std::vector<Vector3> positions, std::vector<Vector3> normals,
                   std::vector<Vector2> uvs, std::vector<uint32_t> indices, std::string* error);
  const std::vector<Vector3>& positions() const { return positions_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector2>& uvs() const { return uvs_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  size_t vertexCount() const { return positions_.size(); }
  // Corners of the axis-aligned box around every vertex (zero for an empty mesh).
  Vector3 boundsMin() const { return boundsMin_; }
  Vector3 boundsMax() const { return boundsMax_; }

  // Rejects (with the reason in `error`) a shape whose name is empty or taken, or
  // whose delta lists do not match the vertex count.
  bool AddBlendShape(BlendShape shape, std::string* error);
  // A shape that scales the mesh about `pivot` by `scale` at weight 100, the usual way
  // data widens or stretches a primitive.
  bool AddScaleBlendShape(std::string name, const Vector3& scale, const Vector3& pivot,
                          std::string* error);
  int blendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
  // The index of the named shape, -1 when there is none.
  int GetBlendShapeIndex(std::string_view name) const;
  // The shape's name, empty for an index out of range.
  std::string_view GetBlendShapeName(int index) const;
  const std::vector<BlendShape>& blendShapes() const { return blendShapes_; }

  // The deformed vertices for the given weights (one per shape, 0..100 per shape;
  // missing weights count as 0). Normals are renormalised.
  void ApplyBlendShapes(const std::vector<float>& weights, std::vector<Vector3>& positions,
                        std::vector<Vector3>& normals) const;

 private:
  void Touch();

  // The id and edit count, the one part of a mesh that a copy does not take: a copy draws
  // a new id, an assignment keeps the target's and bumps its version, so that the
  // compiler's copy and assignment of everything else are the mesh's own.
  struct Identity {
    uint64_t id = NextId();
    uint64_t version = 1;
    Identity() = default;
    Identity(const Identity&) {}
    Identity& operator=(const Identity&) {
      ++version;
      return *this;
    }
    Identity(Identity&&) = default;
    Identity& operator=(Identity&&) = default;
  };

  std::string name_ = "Mesh";
  Identity identity_;
  std::vector<Vector3> positions_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uvs_;
  std::vector<uint32_t> indices_;
  std::vector<BlendShape> blendShapes_;
  Vector3 boundsMin_{0, 0, 0};
  Vector3 boundsMax_{0, 0, 0};

  static uint64_t NextId();
};

}  // namespace Platform
