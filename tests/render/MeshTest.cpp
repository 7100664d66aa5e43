// Meshes: the primitives' sizes and winding, geometry checks, and blend shapes.
#include <gtest/gtest.h>

#include "platform/engine/Runtime.h"
#include "platform/app/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

// Checks each primitive's bounds first, then the direction of every triangle. The checks that
// later steps index by are ASSERTs, so a malformed mesh stops the test before it is read out of
// range.
TEST(MeshTest, PrimitivesHaveTheirSizesAndFaceOutward) {
  // The size is the full extent on each axis, not half of it: the cylinder and capsule are 2 high,
  // and the plane has no height at all.
  struct Case {
    PrimitiveType type;
    Vector3 size;
  };
  for (const Case& c :
       {Case{PrimitiveType::Box, {1, 1, 1}}, Case{PrimitiveType::Sphere, {1, 1, 1}},
        Case{PrimitiveType::Cylinder, {1, 2, 1}}, Case{PrimitiveType::Capsule, {1, 2, 1}},
        Case{PrimitiveType::Plane, {10, 0, 10}}}) {
    const Mesh& m = *Mesh::Primitive(c.type);
    const char* name = PrimitiveTypeName(c.type);
    Vector3 size = m.boundsMax() - m.boundsMin();
    EXPECT_NEAR(glm::length(size - c.size), 0, 1e-4f) << name;
    ASSERT_GT(m.indices().size(), 0u) << name;
    // The loop below reads three indices at a time, so a count that is not a multiple of three
    // would make it run past the end.
    ASSERT_EQ(m.indices().size() % 3, 0u) << name;
    ASSERT_EQ(m.normals().size(), m.vertexCount()) << name;
    // Clockwise seen from outside in the left-handed frame: the face normal computed as
    // cross(b - a, c - a) points away from the centre (up, for the plane).
    for (size_t i = 0; i < m.indices().size(); i += 3) {
      const Vector3& a = m.positions()[m.indices()[i]];
      const Vector3& b = m.positions()[m.indices()[i + 1]];
      const Vector3& d = m.positions()[m.indices()[i + 2]];
      Vector3 face = glm::cross(b - a, d - a);
      // The centroid serves as the outward direction because these solids are convex and centred
      // on the origin. The plane lies at y = 0, so its centroids are (x, 0, z) and their dot
      // product with an upward normal would be 0, hence the fixed up vector.
      Vector3 outward = c.type == PrimitiveType::Plane ? Vector3(0, 1, 0) : (a + b + d) / 3.0f;
      ASSERT_GT(glm::dot(face, outward), 0) << name << " triangle " << i / 3;
    }
  }
}

TEST(MeshTest, BadGeometryIsRefusedWithTheReasonAndLeavesTheMeshAlone) {
  Mesh m = Mesh::CreatePrimitive(PrimitiveType::Box);
  const size_t vertices = m.vertexCount();
  std::string error;
  // Three vertices allow indices 0 to 2, so the 3 in the last place is refused, and the message
  // gives its position in the list as well as its value.
  EXPECT_FALSE(m.SetGeometry({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
                             {}, {0, 1, 3}, &error));
  EXPECT_EQ(error, "indices[2]: 3 names no vertex (there are 3)");
  // Normals are needed for each vertex, so a lone position with none is refused. The same error
  // string is used again and must hold only the new reason.
  EXPECT_FALSE(m.SetGeometry({{0, 0, 0}}, {}, {}, {}, &error));
  EXPECT_EQ(error, "normals: 0 for 1 vertices");
  EXPECT_EQ(m.vertexCount(), vertices);
  // A blend shape needs one position delta per vertex. The box has 24, four for each of its six
  // faces, so a single delta is refused.
  EXPECT_FALSE(m.AddBlendShape({"Key 1", {{0, 0, 0}}, {}}, &error));
  EXPECT_EQ(error, "blend shape 'Key 1': 1 position deltas for 24 vertices");
  const Mesh copy(m);
  EXPECT_NE(copy.id(), m.id());  // a copy is new geometry
  EXPECT_EQ(copy.vertexCount(), m.vertexCount());
  // Assigning keeps the target's id and counts as an edit, so a cached upload is redone.
  Mesh target = Mesh::CreatePrimitive(PrimitiveType::Sphere);
  // Both are read before the assignment, since afterwards the old version could no longer be
  // compared with the new.
  const uint64_t id = target.id(), version = target.version();
  target = m;
  EXPECT_EQ(target.id(), id);
  EXPECT_GT(target.version(), version);
  EXPECT_EQ(target.vertexCount(), m.vertexCount());
}

class SkinnedTest : public Testing::EngineTest {};

TEST_F(SkinnedTest, NamedBlendShapesDeformAndBadIndicesAreReported) {
  auto mesh = std::make_shared<Mesh>(Mesh::CreatePrimitive(PrimitiveType::Box));
  std::string error;
  // Scaling by 3 about the origin moves a corner from x = 0.5 to 1.5, so the shape stores a delta
  // of 1 there.
  ASSERT_TRUE(mesh->AddScaleBlendShape("Key 1", {3, 1, 1}, {0, 0, 0}, &error)) << error;
  SceneObject& spoon = SceneObject::Create("Spoon");
  SkinnedMeshRenderer& skin = spoon.AddComponent<SkinnedMeshRenderer>();
  skin.SetMesh(mesh);
  ASSERT_EQ(skin.GetBlendShapeIndex("Key 1"), 0);
  EXPECT_EQ(skin.GetBlendShapeIndex("Key 2"), -1);

  // Weights are percentages: 50 adds half of the delta, 0.5 + 0.5 * 1 = 1.
  skin.SetBlendShapeWeight(0, 50);
  std::vector<Vector3> positions, normals;
  mesh->ApplyBlendShapes(skin.blendShapeWeights(), positions, normals);
  float width = 0;
  for (const Vector3& p : positions) width = std::max(width, p.x);
  EXPECT_NEAR(width, 0.5f * 2, 1e-5f);  // halfway from 1x to 3x

  // The mesh has one shape, so index 1 is just past the end. The call must log the error without
  // growing the weight list or touching the weight at index 0.
  skin.SetBlendShapeWeight(1, 100);
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to set a blend shape weight on 'Spoon': blend shape index 1 "
                            "is out of range (the mesh has 1 blend shapes)."));
  EXPECT_EQ(skin.GetBlendShapeWeight(0), 50);
  EXPECT_EQ(skin.blendShapeWeights().size(), 1u);
}

}  // namespace
