// Coarse round primitives, generated once.
#include "platform/render/gl/LowDetailMeshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/app/Math.h"

namespace Platform {
namespace {

struct Builder {
  int segments;  // a multiple of 4, so that the extremes on x and z are kept
  std::vector<Vector3> p, n;
  std::vector<Vector2> uv;
  std::vector<uint32_t> idx;
  uint32_t Add(Vector3 pos, Vector3 normal, Vector2 t) {
    p.push_back(pos), n.push_back(normal), uv.push_back(t);
    return static_cast<uint32_t>(p.size() - 1);
  }
  // A triangle facing along its vertices' normals, wound like the engine's primitives.
  void Tri(uint32_t a, uint32_t b, uint32_t c, float winding) {
    // The sum of the three normals stands for the outward side. If the cross product disagrees
    // with the wanted winding, b and c are swapped, so callers may pass the corners in either
    // order.
    Vector3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
    bool same = glm::dot(face, n[a] + n[b] + n[c]) * winding >= 0;
    idx.insert(idx.end(), {a, same ? b : c, same ? c : b});
  }
};

// +1 when the engine's primitives wind so that the cross product points outwards.
float EngineWinding() {
  // Tests the first triangle of the box against its normal, so the convention is read from the
  // engine's data and not assumed here.
  const Mesh& box = *Mesh::Primitive(PrimitiveType::Box);
  const auto& p = box.positions();
  const auto& i = box.indices();
  Vector3 face = glm::cross(p[i[1]] - p[i[0]], p[i[2]] - p[i[0]]);
  return glm::dot(face, box.normals()[i[0]]) >= 0 ? 1.0f : -1.0f;
}

// A band of a surface of revolution: rings of (radius, y, normal's radial part, normal's y).
void Revolve(Builder& b, const std::vector<Vector4>& rings, float winding) {
  const int kSegments = b.segments;
  uint32_t first = static_cast<uint32_t>(b.p.size());
  for (size_t r = 0; r < rings.size(); ++r) {
    // The last vertex of a ring repeats the first one's position but has u = 1 instead of 0;
    // sharing them would squeeze the whole texture backwards into the last segment.
    for (int s = 0; s <= kSegments; ++s) {
      float a = 2 * Math::kPi * static_cast<float>(s) / kSegments;
      float c = std::cos(a), sn = std::sin(a);
      Vector4 ring = rings[r];
      b.Add({ring.x * c, ring.y, ring.x * sn},
            glm::normalize(Vector3(ring.z * c, ring.w, ring.z * sn)),
            {static_cast<float>(s) / kSegments,
             static_cast<float>(r) / static_cast<float>(rings.size() - 1)});
    }
  }
  const uint32_t row = static_cast<uint32_t>(kSegments) + 1;
  for (size_t r = 0; r + 1 < rings.size(); ++r) {
    for (uint32_t s = 0; s < static_cast<uint32_t>(kSegments); ++s) {
      // With 12 segments a row is 13 vertices, so `d` is the vertex directly after `a` on the next
      // ring.
      uint32_t a = first + static_cast<uint32_t>(r) * row + s, d = a + row;
      // At a pole the ring shrinks to a point, and the triangle with its edge on that ring would
      // have no area. The test uses a small limit because cos(pi / 2) in floats is not exactly
      // zero.
      if (rings[r].x > 1e-6f) b.Tri(a, a + 1, d + 1, winding);
      if (rings[r + 1].x > 1e-6f) b.Tri(a, d + 1, d, winding);
    }
  }
}

// The cap has its own rim vertices, as its normals point along y while the side's point outwards;
// shared ones would round off the hard edge.
void Cap(Builder& b, float y, float up, float winding) {
  const int kSegments = b.segments;
  uint32_t centre = b.Add({0, y, 0}, {0, up, 0}, {0.5f, 0.5f});
  uint32_t first = static_cast<uint32_t>(b.p.size());
  for (int s = 0; s <= kSegments; ++s) {
    float a = 2 * Math::kPi * static_cast<float>(s) / kSegments;
    b.Add({0.5f * std::cos(a), y, 0.5f * std::sin(a)}, {0, up, 0},
          {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  for (uint32_t s = 0; s < static_cast<uint32_t>(kSegments); ++s)
    b.Tri(centre, first + s, first + s + 1, winding);
}

// Rings of a half sphere of radius 0.5 from its equator at `y` towards `pole` (+1 or -1).
std::vector<Vector4> Hemisphere(float y, float pole, int steps) {
  std::vector<Vector4> rings;
  for (int k = 0; k <= steps; ++k) {
    // Three steps give angles of 0, 30, 60 and 90 degrees, hence radii of 0.5, 0.433, 0.25 and 0.
    float t = static_cast<float>(k) / steps * Math::kPi * 0.5f;
    rings.push_back(
        {0.5f * std::cos(t), y + pole * 0.5f * std::sin(t), std::cos(t), pole * std::sin(t)});
  }
  return rings;
}

}  // namespace

Mesh LowDetailMeshes::Build(PrimitiveType type, int segments) {
  float winding = EngineWinding();
  Builder b{segments, {}, {}, {}, {}};
  const int steps = std::max(segments / 4, 1);  // rings per quarter circle
  switch (type) {
    case PrimitiveType::Sphere: {
      auto south = Hemisphere(0, -1, steps), north = Hemisphere(0, 1, steps);
      // South is reversed so the rings run from pole to pole. Its last ring is the equator, which
      // north also starts with, so that one is skipped: 12 segments give 4 + 3 = 7 rings.
      std::vector<Vector4> rings(south.rbegin(), south.rend());
      rings.insert(rings.end(), north.begin() + 1, north.end());
      Revolve(b, rings, winding);
      break;
    }
    case PrimitiveType::Cylinder:
      Revolve(b, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}}, winding);
      Cap(b, 1, 1, winding);
      Cap(b, -1, -1, winding);
      break;
    case PrimitiveType::Capsule: {
      auto south = Hemisphere(-0.5f, -1, steps), north = Hemisphere(0.5f, 1, steps);
      std::vector<Vector4> rings(south.rbegin(), south.rend());
      // Here the two equators lie at y = -0.5 and 0.5, so both are kept, and the band between them
      // forms the straight side.
      rings.insert(rings.end(), north.begin(), north.end());
      Revolve(b, rings, winding);
      break;
    }
    default:
      return Mesh::CreatePrimitive(type);
  }
  Mesh mesh(std::string(PrimitiveTypeName(type)) + " (low detail)");
  mesh.SetGeometry(std::move(b.p), std::move(b.n), std::move(b.uv), std::move(b.idx), nullptr);
  return mesh;
}

const Mesh* LowDetailMeshes::For(const Mesh* primitive, float pixels) {
  if (pixels >= kCoarsePixels) return primitive;
  // Matching is by address, so a mesh that merely looks like a sphere is returned unchanged.
  static const Mesh* sources[3] = {Mesh::Primitive(PrimitiveType::Sphere).get(),
                                   Mesh::Primitive(PrimitiveType::Cylinder).get(),
                                   Mesh::Primitive(PrimitiveType::Capsule).get()};
  static const Mesh coarse[2][3] = {
      {Build(PrimitiveType::Sphere, 12), Build(PrimitiveType::Cylinder, 12),
       Build(PrimitiveType::Capsule, 12)},
      {Build(PrimitiveType::Sphere, 8), Build(PrimitiveType::Cylinder, 8),
       Build(PrimitiveType::Capsule, 8)}};
  // A size of 30 pixels picks the 12-segment set and 19 the 8-segment one; exactly 20 still gets
  // 12 segments.
  int level = pixels < kCoarsestPixels ? 1 : 0;
  for (int i = 0; i < 3; ++i)
    if (primitive == sources[i]) return &coarse[level][i];
  return primitive;
}

}  // namespace Platform
