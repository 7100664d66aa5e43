// The coarse stand-ins for far round primitives: same size as the originals, faces
// wound the way the engine's culling expects, and at most half the triangles.
#include <gtest/gtest.h>

#include "platform/app/Math.h"
#include "platform/render/gl/LowDetailMeshes.h"

using namespace Platform;

namespace {

// +1 when a mesh's faces wind so that the cross product points along the vertex
// normals, -1 when against them, 0 when its triangles disagree.
int Winding(const Mesh& m) {
  int along = 0, against = 0;
  const auto& p = m.positions();
  const auto& n = m.normals();
  const auto& i = m.indices();
  for (size_t t = 0; t + 2 < i.size(); t += 3) {
    Vector3 face = glm::cross(p[i[t + 1]] - p[i[t]], p[i[t + 2]] - p[i[t]]);
    if (glm::length(face) < 1e-9f) continue;
    (glm::dot(face, n[i[t]] + n[i[t + 1]] + n[i[t + 2]]) > 0 ? along : against)++;
  }
  return against == 0 ? 1 : along == 0 ? -1 : 0;
}

}  // namespace

TEST(LowDetailMeshes, MatchTheOriginalsInSizeAndWinding) {
  int engine = Winding(*Mesh::Primitive(PrimitiveType::Box));
  ASSERT_NE(engine, 0);
  for (PrimitiveType type :
       {PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Capsule}) {
    SCOPED_TRACE(PrimitiveTypeName(type));
    const Mesh* original = Mesh::Primitive(type).get();
    EXPECT_EQ(LowDetailMeshes::For(original, LowDetailMeshes::kCoarsePixels), original);
    const Mesh* coarse = LowDetailMeshes::For(original, LowDetailMeshes::kCoarsePixels - 1);
    const Mesh* coarsest = LowDetailMeshes::For(original, 1);
    for (const Mesh* m : {coarse, coarsest}) {
      ASSERT_NE(m, original);
      EXPECT_EQ(Winding(*m), engine);
      for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(m->boundsMin()[axis], original->boundsMin()[axis], 0.02f);
        EXPECT_NEAR(m->boundsMax()[axis], original->boundsMax()[axis], 0.02f);
      }
    }
    EXPECT_LE(coarse->indices().size() * 2, original->indices().size());
    EXPECT_LT(coarsest->indices().size(), coarse->indices().size());
  }
  const Mesh* box = Mesh::Primitive(PrimitiveType::Box).get();
  EXPECT_EQ(LowDetailMeshes::For(box, 1), box);
}
