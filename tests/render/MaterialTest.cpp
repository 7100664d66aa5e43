// Materials by property name, and which renderers see an edit: a shared material
// changes everywhere, a renderer's own copy only there.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Runtime.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

TEST(MaterialTest, NamedPropertiesKeepTheirValuesAndUnsetOnesReadTheShaderDefaults) {
  Material m("Gate");
  EXPECT_EQ(m.GetColor("_BaseColor"), Color::white());
  EXPECT_EQ(m.GetColor("_EmissionColor"), Color::black());
  EXPECT_EQ(m.GetTextureOffset("_EmissionMap"), Vector2(0, 0));
  EXPECT_EQ(m.GetTextureScale("_BaseMap"), Vector2(1, 1));
  uint64_t v0 = m.version();

  m.SetColor("_BaseColor", {0, 1, 0, 0.5f});
  m.SetTextureOffset("_EmissionMap", {0, 1});
  m.SetTextureOffset("_BaseMap", {-0.25f, 0});
  m.SetTexture("_BaseMap", "textures/belt.png");
  m.SetTextureOffset("_EmissionMap", {0, 0.94f});  // overwrites, does not add a slot

  EXPECT_EQ(m.GetColor("_BaseColor"), Color(0, 1, 0, 0.5f));
  EXPECT_EQ(m.color(), Color(0, 1, 0, 0.5f));
  EXPECT_EQ(m.GetTextureOffset("_EmissionMap"), Vector2(0, 0.94f));
  EXPECT_EQ(m.mainTextureOffset(), Vector2(-0.25f, 0));
  EXPECT_EQ(m.GetTexture("_BaseMap"), "textures/belt.png");
  EXPECT_EQ(m.GetTexture("_EmissionMap"), "");
  EXPECT_EQ(m.textures().size(), 2u);
  EXPECT_FALSE(m.HasColor("_basecolor"));  // names are exact
  EXPECT_GT(m.version(), v0);
}

class RendererMaterialTest : public Testing::EngineTest {};

TEST_F(RendererMaterialTest, OwnCopiesTintOneRendererAndSharedEditsReachAll) {
  auto shared = std::make_shared<Material>("Gate");
  SceneObject& left = SceneObject::Create("Left");
  SceneObject& right = SceneObject::Create("Right");
  MeshRenderer& a = left.AddComponent<MeshRenderer>(PrimitiveType::Box, shared);
  MeshRenderer& b = right.AddComponent<MeshRenderer>(PrimitiveType::Box, shared);

  shared->SetTextureOffset("_EmissionMap", {0, 1});
  a.material().SetColor("_BaseColor", {1, 0, 0, 0.5f});
  EXPECT_NE(a.sharedMaterial(), shared.get());
  EXPECT_EQ(b.sharedMaterial(), shared.get());
  EXPECT_EQ(b.sharedMaterial()->color(), Color::white());
  // The copy started from the shared values.
  EXPECT_EQ(a.material().GetTextureOffset("_EmissionMap"), Vector2(0, 1));
  // A second call edits the same copy.
  a.material().SetColor("_BaseColor", {0, 1, 0, 0.5f});
  EXPECT_EQ(a.sharedMaterial()->color(), Color(0, 1, 0, 0.5f));

  // An instance of a tinted gate makes its own copy too, and leaves the original alone.
  SceneObject& copy = Instantiate(left);
  MeshRenderer& c = *copy.GetComponent<MeshRenderer>();
  EXPECT_EQ(c.sharedMaterial(), a.sharedMaterial());
  c.material().SetColor("_BaseColor", {0, 0, 1, 1});
  EXPECT_EQ(a.sharedMaterial()->color(), Color(0, 1, 0, 0.5f));
  EXPECT_EQ(c.sharedMaterial()->color(), Color(0, 0, 1, 1));

  // Assignment takes the materials as shared ones too, whatever the target had made.
  MeshRenderer& d = SceneObject::Create("Other").AddComponent<MeshRenderer>();
  d.material().SetColor("_BaseColor", {1, 1, 1, 1});
  d = a;
  d.material().SetColor("_BaseColor", {1, 1, 0, 1});
  EXPECT_EQ(a.sharedMaterial()->color(), Color(0, 1, 0, 0.5f));
  EXPECT_NE(d.sharedMaterial(), a.sharedMaterial());
}

}  // namespace
