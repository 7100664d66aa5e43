// Mesh geometry, validation, the procedural primitives and blend-shape deformation.
#include "platform/render/Mesh.h"

#include <array>
#include <atomic>
#include <cmath>

#include "platform/app/Math.h"

namespace Platform {
namespace {

// Generates the primitive shapes, validates geometry given to a mesh and deforms vertices by blend
// shapes. A primitive is collected in a Builder, whose Finish hands the arrays to SetGeometry, so
// generated geometry passes the same checks as any other. SetGeometry and AddBlendShape test
// everything before storing anything, then call Touch to raise the version. A shape holds one
// delta per vertex, so geometry must be set before shapes are added, and its vertex count may not
// change while shapes exist.
constexpr int kSegments = 24;  // around the y axis
constexpr int kRings = 16;     // pole to pole on spheres

struct Builder {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<uint32_t> indices;

  // The normal may have any length except zero, since it is divided by its length. The returned
  // index is valid in all three vertex arrays because they grow together.
  uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
    positions.push_back(p);
    normals.push_back(glm::normalize(n));
    uvs.push_back(uv);
    return static_cast<uint32_t>(positions.size() - 1);
  }
  // Adds a triangle wound so that cross(b - a, c - a) points along the vertex normals,
  // which is clockwise seen from outside in a left-handed frame; degenerate ones are
  // dropped.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    // The cross product's length is twice the triangle's area. At a sphere's pole a whole ring
    // falls on one point, so one half of each quad there is dropped by this test.
    Vector3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    if (glm::dot(face, face) < 1e-14f) return;
    // The summed vertex normals stand for "outside", which lets callers pass the corners in either
    // direction.
    Vector3 n = normals[a] + normals[b] + normals[c];
    if (glm::dot(face, n) < 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
  }
  // The corners must follow the outline, because the quad is split along the a-c diagonal.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  Mesh Finish(const char* name) {
    Mesh mesh(name);
    std::string error;
    // The arrays are moved out, so one Builder yields one mesh.
    mesh.SetGeometry(std::move(positions), std::move(normals), std::move(uvs), std::move(indices),
                     &error);
    return mesh;
  }
};

// Faces share no vertices (24 in all), so each keeps a flat normal and its own full 0..1 texture
// square.
void AddBox(Builder& b) {
  // Each face: outward normal and two in-plane axes spanning it.
  const std::array<std::array<Vector3, 3>, 6> faces = {{
      {Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0)},
      {Vector3(-1, 0, 0), Vector3(0, 0, -1), Vector3(0, 1, 0)},
      {Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(0, 0, 1)},
      {Vector3(0, -1, 0), Vector3(1, 0, 0), Vector3(0, 0, -1)},
      {Vector3(0, 0, 1), Vector3(-1, 0, 0), Vector3(0, 1, 0)},
      {Vector3(0, 0, -1), Vector3(1, 0, 0), Vector3(0, 1, 0)},
  }};
  for (const auto& f : faces) {
    const Vector3 n = f[0], u = f[1], v = f[2];
    uint32_t i[4];
    const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
      Vector2 c = corners[k];
      // For the +x face, corner (0, 0) gives 0.5 * n - 0.5 * u - 0.5 * v = (0.5, -0.5, -0.5).
      i[k] = b.Vertex(0.5f * n + (c.x - 0.5f) * u + (c.y - 0.5f) * v, n, c);
    }
    b.Quad(i[0], i[1], i[2], i[3]);
  }
}

// A band of vertices around y from angle 0 to 2π (the seam repeats the first column).
void AddRing(Builder& b, float y, float radius, float ny, float v, std::vector<uint32_t>& out) {
  out.clear();
  // One vertex more than there are segments: the last column needs u = 1 where the first has u =
  // 0, or the texture would run backwards across the final segment.
  for (int s = 0; s <= kSegments; ++s) {
    float a = 2 * Math::kPi * static_cast<float>(s) / kSegments;
    Vector3 radial(std::cos(a), 0, std::sin(a));
    // The horizontal part fills the normal up to unit length: ny = 0.6 leaves 0.8. The max stops
    // rounding from putting a negative number under the root.
    Vector3 n = radial * std::sqrt(std::max(0.0f, 1 - ny * ny)) + Vector3(0, ny, 0);
    out.push_back(
        b.Vertex(radial * radius + Vector3(0, y, 0), n, {static_cast<float>(s) / kSegments, v}));
  }
}

// Both rings need kSegments + 1 entries, as AddRing makes them, since s + 1 reaches the last one.
void Stitch(Builder& b, const std::vector<uint32_t>& lower, const std::vector<uint32_t>& upper) {
  for (int s = 0; s < kSegments; ++s) b.Quad(lower[s], lower[s + 1], upper[s + 1], upper[s]);
}

// Rings of a sphere part of `radius` centred at `centreY`, latitude from lat0 to lat1
// (radians, -π/2 at the bottom), with v running from v0 to v1.
void AddSpherePart(Builder& b, float radius, float centreY, float lat0, float lat1, int rings,
                   float v0, float v1, std::vector<uint32_t>& last) {
  std::vector<uint32_t> previous, current;
  for (int r = 0; r <= rings; ++r) {
    float t = static_cast<float>(r) / rings;
    float lat = lat0 + (lat1 - lat0) * t;
    AddRing(b, centreY + radius * std::sin(lat), radius * std::cos(lat), std::sin(lat),
            v0 + (v1 - v0) * t, current);
    if (r > 0) Stitch(b, previous, current);
    // The ring just built becomes the lower edge of the next band; the older vector is cleared and
    // refilled by AddRing.
    previous.swap(current);
  }
  // Hands back the top ring so that a caller can stitch more onto it, as the capsule does.
  last = previous;
}

// The cap has its own rim vertices because its normals point along y while those of the side point
// outward.
void AddCap(Builder& b, float y, float radius, float ny) {
  uint32_t centre = b.Vertex({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
  std::vector<uint32_t> rim;
  for (int s = 0; s <= kSegments; ++s) {
    float a = 2 * Math::kPi * static_cast<float>(s) / kSegments;
    rim.push_back(b.Vertex({radius * std::cos(a), y, radius * std::sin(a)}, {0, ny, 0},
                           {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}));
  }
  for (int s = 0; s < kSegments; ++s) b.Triangle(centre, rim[s], rim[s + 1]);
}

}  // namespace

const char* PrimitiveTypeName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box:
      return "Box";
    case PrimitiveType::Sphere:
      return "Sphere";
    case PrimitiveType::Cylinder:
      return "Cylinder";
    case PrimitiveType::Capsule:
      return "Capsule";
    case PrimitiveType::Plane:
      return "Plane";
  }
  return "Unknown";
}

// The atomic counter keeps ids distinct across threads, and starting at 1 leaves 0 unused.
uint64_t Mesh::NextId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

void Mesh::Touch() {
  ++identity_.version;
}

Mesh Mesh::CreatePrimitive(PrimitiveType type) {
  Builder b;
  std::vector<uint32_t> ring, ring2;
  switch (type) {
    case PrimitiveType::Box:
      AddBox(b);
      break;
    case PrimitiveType::Sphere:
      AddSpherePart(b, 0.5f, 0, -Math::kPi / 2, Math::kPi / 2, kRings, 0, 1, ring);
      break;
    case PrimitiveType::Cylinder:
      AddRing(b, -1, 0.5f, 0, 0, ring);
      AddRing(b, 1, 0.5f, 0, 1, ring2);
      Stitch(b, ring, ring2);
      AddCap(b, -1, 0.5f, -1);
      AddCap(b, 1, 0.5f, 1);
      break;
    case PrimitiveType::Capsule: {
      // The lower dome covers y -1 to -0.5 and leaves its equator in ring, from which the side
      // rises to y 0.5. The upper dome then starts with its own copy of that ring, with the same
      // normals and v, so shading and texture continue across the joint.
      AddSpherePart(b, 0.5f, -0.5f, -Math::kPi / 2, 0, kRings / 2, 0, 0.25f, ring);
      AddRing(b, 0.5f, 0.5f, 0, 0.75f, ring2);
      Stitch(b, ring, ring2);
      std::vector<uint32_t> top;
      AddSpherePart(b, 0.5f, 0.5f, 0, Math::kPi / 2, kRings / 2, 0.75f, 1, top);
      break;
    }
    case PrimitiveType::Plane: {
      constexpr int n = 10;
      for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
          b.Vertex({-5.0f + x, 0, -5.0f + z}, {0, 1, 0},
                   {static_cast<float>(x) / n, static_cast<float>(z) / n});
      for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
          // Rows hold n + 1 = 11 vertices: z = 1, x = 2 gives 13, and the quad is 13, 14, 25, 24.
          uint32_t i = static_cast<uint32_t>(z * (n + 1) + x);
          b.Quad(i, i + 1, i + n + 2, i + n + 1);
        }
      break;
    }
  }
  return b.Finish(PrimitiveTypeName(type));
}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
  // The first call builds all five meshes, and the language guarantees that this happens once even
  // with several threads. The loop and the lookup rely on the enumerators being numbered 0 to 4,
  // so a new type needs the 5s raised too.
  static const std::array<std::shared_ptr<const Mesh>, 5> shared = [] {
    std::array<std::shared_ptr<const Mesh>, 5> all;
    for (int i = 0; i < 5; ++i)
      all[static_cast<size_t>(i)] =
          std::make_shared<const Mesh>(CreatePrimitive(static_cast<PrimitiveType>(i)));
    return all;
  }();
  return shared[static_cast<size_t>(type)];
}

bool Mesh::SetGeometry(std::vector<Vector3> positions, std::vector<Vector3> normals,
                       std::vector<Vector2> uvs, std::vector<uint32_t> indices,
                       std::string* error) {
  auto fail = [&](std::string reason) {
    if (error) *error = std::move(reason);
    return false;
  };
  const size_t n = positions.size();
  if (normals.size() != n)
    return fail("normals: " + std::to_string(normals.size()) + " for " + std::to_string(n) +
                " vertices");
  if (!uvs.empty() && uvs.size() != n)
    return fail("uvs: " + std::to_string(uvs.size()) + " for " + std::to_string(n) + " vertices");
  if (indices.size() % 3 != 0)
    return fail("indices: " + std::to_string(indices.size()) + " is not a multiple of 3");
  for (size_t i = 0; i < indices.size(); ++i)
    if (indices[i] >= n)
      return fail("indices[" + std::to_string(i) + "]: " + std::to_string(indices[i]) +
                  " names no vertex (there are " + std::to_string(n) + ")");
  // ApplyBlendShapes indexes the deltas by vertex without a check, so a different count would read
  // past their end.
  if (!blendShapes_.empty() && n != positions_.size())
    return fail("positions: the vertex count changes but the mesh has blend shapes");
  if (uvs.empty()) uvs.assign(n, Vector2(0, 0));
  positions_ = std::move(positions);
  normals_ = std::move(normals);
  uvs_ = std::move(uvs);
  indices_ = std::move(indices);
  boundsMin_ = boundsMax_ = Vector3(0, 0, 0);
  if (!positions_.empty()) {
    // Starting from the first vertex rather than from zero keeps the origin out of the box of a
    // mesh that lies away from it.
    boundsMin_ = boundsMax_ = positions_[0];
    for (const Vector3& p : positions_) {
      boundsMin_ = glm::min(boundsMin_, p);
      boundsMax_ = glm::max(boundsMax_, p);
    }
  }
  Touch();
  return true;
}

bool Mesh::AddBlendShape(BlendShape shape, std::string* error) {
  auto fail = [&](std::string reason) {
    if (error) *error = "blend shape '" + shape.name + "': " + std::move(reason);
    return false;
  };
  if (shape.name.empty()) return fail("the name is empty");
  // Names must be unique because lookup stops at the first match.
  if (GetBlendShapeIndex(shape.name) >= 0) return fail("the name is taken");
  if (shape.deltaPositions.size() != positions_.size())
    return fail(std::to_string(shape.deltaPositions.size()) + " position deltas for " +
                std::to_string(positions_.size()) + " vertices");
  if (!shape.deltaNormals.empty() && shape.deltaNormals.size() != positions_.size())
    return fail(std::to_string(shape.deltaNormals.size()) + " normal deltas for " +
                std::to_string(positions_.size()) + " vertices");
  blendShapes_.push_back(std::move(shape));
  Touch();
  return true;
}

bool Mesh::AddScaleBlendShape(std::string name, const Vector3& scale, const Vector3& pivot,
                              std::string* error) {
  BlendShape shape;
  shape.name = std::move(name);
  shape.deltaPositions.reserve(positions_.size());
  // At weight 100 a vertex lands on pivot + (p - pivot) * scale: with p 3, pivot 1 and scale 2 the
  // delta is 2 and the result 5.
  for (const Vector3& p : positions_) shape.deltaPositions.push_back((p - pivot) * (scale - 1.0f));
  // Normals of a non-uniformly scaled surface scale by the inverse.
  bool uniform = scale.x == scale.y && scale.y == scale.z;
  // Normal deltas are left out for a uniform scale, and for one with a zero component, which would
  // divide by zero.
  if (!uniform && scale.x != 0 && scale.y != 0 && scale.z != 0) {
    shape.deltaNormals.reserve(normals_.size());
    for (const Vector3& n : normals_) shape.deltaNormals.push_back(glm::normalize(n / scale) - n);
  }
  return AddBlendShape(std::move(shape), error);
}

int Mesh::GetBlendShapeIndex(std::string_view name) const {
  for (size_t i = 0; i < blendShapes_.size(); ++i)
    if (blendShapes_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::string_view Mesh::GetBlendShapeName(int index) const {
  if (index < 0 || index >= blendShapeCount()) return {};
  return blendShapes_[static_cast<size_t>(index)].name;
}

void Mesh::ApplyBlendShapes(const std::vector<float>& weights, std::vector<Vector3>& positions,
                            std::vector<Vector3>& normals) const {
  // Starts from the undeformed geometry on every call, so weights do not build up from one call to
  // the next.
  positions = positions_;
  normals = normals_;
  bool normalsChanged = false;
  // Shapes without a weight count as 0, and surplus weights are ignored.
  for (size_t s = 0; s < blendShapes_.size() && s < weights.size(); ++s) {
    // Weights are percentages and are not clamped: 50 adds half the delta, 150 overshoots and a
    // negative weight pushes the other way.
    float w = weights[s] / 100.0f;
    if (w == 0) continue;
    const BlendShape& shape = blendShapes_[s];
    for (size_t v = 0; v < positions.size(); ++v) positions[v] += w * shape.deltaPositions[v];
    if (!shape.deltaNormals.empty()) {
      normalsChanged = true;
      for (size_t v = 0; v < normals.size(); ++v) normals[v] += w * shape.deltaNormals[v];
    }
  }
  // Normalising waits until all shapes are summed, since doing it per shape would make the result
  // depend on their order.
  if (normalsChanged)
    for (Vector3& n : normals) {
      float len = glm::length(n);
      // Deltas can cancel a normal out; one of almost no length is left as it is instead of being
      // divided by zero.
      if (len > 1e-12f) n /= len;
    }
}

}  // namespace Platform
