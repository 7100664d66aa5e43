// Renderers, labels, particles, cameras and lights from template files: every field name
// is accepted, values reach the live copy (meshes and materials built from what the data
// names), and bad values are load errors at their JSON path.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/render/Camera.h"
#include "platform/app/Math.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/VirtualCamera.h"
#include "tests/assets/AssetFixture.h"

using namespace Platform;

namespace {

using Check = std::function<void(SceneObject& copy, Testing::LogCapture& log)>;

// A row takes one of two courses. With error left null the template must load and check runs on
// its live copy; with error set the load must fail, and check is never called, so those rows pass
// nullptr for it.
struct Case {
  const char* name;
  // JSON text without the enclosing array brackets, since Template() supplies them. One row can
  // therefore hold several components separated by commas.
  const char* components;       // of the root, "Gate"; its child "Target" has id 2
  Check check;                  // when the template loads
  // Compared as a whole string with the error's Message(), so a change in wording, path or
  // punctuation fails the row.
  const char* error = nullptr;  // the one load error otherwise
};

// The component under test comes first in its row, which is why the expected error paths all begin
// at /objects/0 and components/0. Member order is name, components, check, error.
const Case kCases[] = {
    {"mesh renderer: primitive and materials",
     R"({"type": "MeshRenderer", "mesh": "Sphere", "materials": [
          {"name": "Gate", "shading": "Unlit", "blendMode": "Transparent",
           "colors": {"_BaseColor": "#ff000080", "_EmissionColor": [0, 1, 0]},
           "textures": [{"name": "_EmissionMap", "texture": "./textures//stripes.png",
                         "offset": [0, 0.5]}]},
          {"name": "Plain"}]})",
     [](SceneObject& copy, Testing::LogCapture& log) {
       auto* r = copy.GetComponent<MeshRenderer>();
       ASSERT_NE(r, nullptr);
       // Compares the mesh pointers, so the renderer has to use the very mesh Mesh::Primitive
       // hands out, not an equal copy of it.
       EXPECT_EQ(r->mesh(), Mesh::Primitive(PrimitiveType::Sphere));
       ASSERT_EQ(r->sharedMaterials().size(), 2u);
       const Material& m = *r->sharedMaterials()[0];
       EXPECT_EQ(m.name(), "Gate");
       EXPECT_EQ(m.shading(), ShadingModel::Unlit);
       EXPECT_EQ(m.blendMode(), BlendMode::Transparent);
       // color() reads what the data calls _BaseColor. The last two hex digits are alpha: 0x80 is
       // 128, so 128 / 255, about 0.502.
       EXPECT_EQ(m.color(), Color(1, 0, 0, 128 / 255.0f));
       EXPECT_EQ(m.GetColor(MaterialProperty::kEmissionColor), Color(0, 1, 0));
       // The data spells this "./textures//stripes.png". The material holds the tidied path,
       // without the leading dot and the doubled slash.
       EXPECT_EQ(m.GetTexture(MaterialProperty::kEmissionMap), "textures/stripes.png");
       EXPECT_EQ(m.GetTextureOffset(MaterialProperty::kEmissionMap), Vector2(0, 0.5f));
       EXPECT_TRUE(r->sharedMaterials()[1]->textures().empty());
       // The test clears the log before each row loads, so this counts errors from this row's load
       // and instantiation only.
       EXPECT_EQ(log->Count(LogLevel::Error), 0u);
       // The renderer's own materials: tinting one edits it in place.
       Material* first = r->sharedMaterial();
       // The pointer was taken before this call on purpose. Had material() swapped in a copy,
       // reading sharedMaterial() afterwards would return that copy as well and the comparison
       // would prove nothing.
       EXPECT_EQ(&r->material(), first);
     }},
    {"mesh renderer without data keeps the defaults of code",
     R"({"type": "MeshRenderer", "mesh": "None"})",
     [](SceneObject& copy, Testing::LogCapture&) {
       auto* r = copy.GetComponent<MeshRenderer>();
       ASSERT_NE(r, nullptr);
       // "None" is an accepted value that yields a null mesh, not a load error.
       EXPECT_EQ(r->mesh(), nullptr);
       EXPECT_TRUE(r->sharedMaterials().empty());
     }},
    {"skinned mesh renderer: weights by shape name reach the mesh code gives it",
     R"({"type": "SkinnedMeshRenderer", "blendShapeWeights": {"Wide": 40}})",
     [](SceneObject& copy, Testing::LogCapture&) {
       auto* skin = copy.GetComponent<SkinnedMeshRenderer>();
       ASSERT_NE(skin, nullptr);
       // The data names a weight but no mesh, so there is no shape list to match it against yet.
       // The weight has to wait by name until SetMesh below.
       EXPECT_EQ(skin->mesh(), nullptr);
       auto mesh = std::make_shared<Mesh>(Mesh::CreatePrimitive(PrimitiveType::Box));
       // "Tall" goes in first so that "Wide" lands at index 1. If the weight were applied by its
       // position in the data, it would reach index 0 and the checks below would catch it.
       ASSERT_TRUE(mesh->AddScaleBlendShape("Tall", {1, 2, 1}, {0, 0, 0}, nullptr));
       ASSERT_TRUE(mesh->AddScaleBlendShape("Wide", {2, 1, 1}, {0, 0, 0}, nullptr));
       skin->SetMesh(mesh);
       EXPECT_EQ(skin->GetBlendShapeWeight(0), 0);
       EXPECT_EQ(skin->GetBlendShapeWeight(1), 40);
     }},
    {"skinned mesh renderer: blend shapes declared on the primitive",
     R"({"type": "SkinnedMeshRenderer", "mesh": "Box", "blendShapeWeights": {"Key 1": 40},
         "blendShapes": [{"name": "Key 1", "scale": [2.5, 0.6, 1], "pivot": [0, -0.5, 0]},
                         {"name": "Lift", "offset": [0, 1, 0]}]})",
     [](SceneObject& copy, Testing::LogCapture& log) {
       auto* skin = copy.GetComponent<SkinnedMeshRenderer>();
       ASSERT_NE(skin, nullptr);
       // Stops this row here on a wrong count, since the checks below address the shapes by index.
       ASSERT_EQ(skin->blendShapeCount(), 2);
       EXPECT_EQ(skin->GetBlendShapeIndex("Key 1"), 0);
       EXPECT_EQ(skin->GetBlendShapeWeight(0), 40);
       // At full weight "Key 1" widens the box 2.5 times and flattens it onto its bottom.
       std::vector<Vector3> positions, normals;
       // One weight per shape, in the order of declaration, on a scale where 100 is full effect.
       // The results go into the two vectors; the mesh's own positions stay as they were.
       skin->mesh()->ApplyBlendShapes({100, 0}, positions, normals);
       // The starting values lie outside the expected results, so the loop has to replace each of
       // them.
       float maxX = -1, maxY = -1, minY = 1;
       for (const Vector3& p : positions) {
         maxX = std::max(maxX, p.x);
         maxY = std::max(maxY, p.y);
         minY = std::min(minY, p.y);
       }
       // The box reaches 0.5 from its centre and the pivot's x is 0, so 0.5 x 2.5 = 1.25.
       EXPECT_FLOAT_EQ(maxX, 1.25f);
       // The pivot lies at y -0.5, on the bottom face, so scaling leaves the bottom where it was.
       EXPECT_FLOAT_EQ(minY, -0.5f);
       // The top is 1 above the pivot; scaled by 0.6 it ends at -0.5 + 0.6 = 0.1.
       EXPECT_FLOAT_EQ(maxY, 0.1f);
       skin->mesh()->ApplyBlendShapes({0, 50}, positions, normals);
       // "Lift" moves by 1 in y at full weight, so weight 50 gives 0.5. "Key 1" is at 0 and adds
       // nothing, and the shape needs no scale in its data.
       EXPECT_FLOAT_EQ(positions[0].y, skin->mesh()->positions()[0].y + 0.5f);
       EXPECT_EQ(log->Count(LogLevel::Error), 0u);
     }},
    {"skinned mesh renderer: a shared mesh asset",
     R"({"type": "SkinnedMeshRenderer", "meshAsset": {"asset": "meshes/spoon.asset.json"},
         "blendShapeWeights": {"Key 1": 100}})",
     [](SceneObject& copy, Testing::LogCapture&) {
       auto* skin = copy.GetComponent<SkinnedMeshRenderer>();
       ASSERT_NE(skin, nullptr);
       ASSERT_NE(skin->mesh(), nullptr);
       // The asset's JSON holds no name; the mesh takes it from the file name, without the folder
       // and the ".asset.json" ending.
       EXPECT_EQ(skin->mesh()->name(), "spoon");
       EXPECT_EQ(skin->GetBlendShapeWeight(skin->GetBlendShapeIndex("Key 1")), 100);
       SceneObject& second = Instantiate(copy);
       // Instantiating the live copy again shares the mesh by pointer; it isn't duplicated for
       // each object.
       EXPECT_EQ(second.GetComponent<SkinnedMeshRenderer>()->mesh(), skin->mesh());
     }},
    {"text label",
     R"({"type": "TextLabel", "text": "Gate 3", "fontSize": 0.5, "color": "#00ff00",
         "alignment": "Left"})",
     [](SceneObject& copy, Testing::LogCapture&) {
       auto* label = copy.GetComponent<TextLabel>();
       ASSERT_NE(label, nullptr);
       EXPECT_EQ(label->text(), "Gate 3");
       EXPECT_EQ(label->fontSize, 0.5f);
       EXPECT_EQ(label->color, Color(0, 1, 0));
       EXPECT_EQ(label->alignment, TextAlignment::Left);
     }},
    {"particle system",
     R"({"type": "ParticleSystem", "duration": 2, "looping": true, "burstCount": 30,
         "maxParticles": 50, "startColor": [1, 0.5, 0.25, 1], "gravityModifier": 0.5,
         "randomSeed": -1})",
     [](SceneObject& copy, Testing::LogCapture&) {
       auto* p = copy.GetComponent<ParticleSystem>();
       ASSERT_NE(p, nullptr);
       EXPECT_EQ(p->duration, 2);
       EXPECT_TRUE(p->looping);
       EXPECT_EQ(p->burstCount, 30);
       EXPECT_EQ(p->maxParticles, 50);
       EXPECT_EQ(p->startColor, Color(1, 0.5f, 0.25f, 1));
       EXPECT_EQ(p->gravityModifier, 0.5f);
       // The seed is unsigned, so -1 in the data wraps round to the largest 32-bit value and isn't
       // rejected as out of range.
       EXPECT_EQ(p->randomSeed, 0xFFFFFFFFu);
     }},
    {"camera, virtual camera and light",
     R"({"type": "Camera", "fieldOfView": 40, "orthographic": true, "orthographicSize": 3,
         "backgroundColor": "#000000", "depth": 2},
        {"type": "VirtualCamera", "priority": 20, "follow": {"ref": 2},
         "followOffset": [0, 2, -5], "lookAt": {"ref": 1}},
        {"type": "Light", "color": [1, 0.9, 0.8], "intensity": 0.8})",
     [](SceneObject& copy, Testing::LogCapture&) {
       auto* camera = copy.GetComponent<Camera>();
       auto* virtualCamera = copy.GetComponent<VirtualCamera>();
       auto* light = copy.GetComponent<Light>();
       ASSERT_TRUE(camera && virtualCamera && light);
       EXPECT_EQ(camera->fieldOfView, 40);
       EXPECT_TRUE(camera->orthographic);
       EXPECT_EQ(camera->orthographicSize, 3);
       EXPECT_EQ(camera->backgroundColor, Color::black());
       EXPECT_EQ(camera->depth, 2);
       EXPECT_EQ(virtualCamera->priority, 20);
       // Reference 2 is the id of "Target" in the template. In the live copy it must point at the
       // copy's own child, not at the template's object.
       EXPECT_EQ(virtualCamera->follow.get(), &copy.transform().GetChild(0)->sceneObject());
       EXPECT_EQ(virtualCamera->followOffset, Vector3(0, 2, -5));
       // Reference 1 is the root that carries this component, so an object may refer to itself.
       EXPECT_EQ(virtualCamera->lookAt.get(), &copy);
       EXPECT_EQ(light->color, Color(1, 0.9f, 0.8f));
       EXPECT_EQ(light->intensity, 0.8f);
     }},
    {"environment: sky and fog colours and range",
     R"({"type": "Environment", "skyHorizonColor": "#ffe0c0", "skyZenithColor": [0.1, 0.2, 0.6],
         "fogStart": 12, "fogEnd": 90, "ambientColor": [0.5, 0.5, 0.5]})",
     [](SceneObject& copy, Testing::LogCapture&) {
       auto* env = copy.GetComponent<Environment>();
       ASSERT_NE(env, nullptr);
       RenderSettings s;
       env->ApplyTo(s);
       // The data mentions neither switch, so both are on by default for an Environment.
       EXPECT_TRUE(s.sky && s.fog);
       EXPECT_EQ(s.skyHorizonColor, Color(1, 224 / 255.0f, 192 / 255.0f));
       // No fog colour is given in the data; it follows the horizon colour.
       EXPECT_EQ(s.fogColor, s.skyHorizonColor);
       EXPECT_EQ(s.skyZenithColor, Color(0.1f, 0.2f, 0.6f));
       EXPECT_EQ(s.fogStart, 12);
       EXPECT_EQ(s.fogEnd, 90);
       EXPECT_EQ(s.ambientColor, Color(0.5f, 0.5f, 0.5f));
     }},
    {"environment: fog that ends before it starts",
     R"({"type": "Environment", "fogStart": 40, "fogEnd": 25})", nullptr,
     "Failed to load 't.template.json': /objects/0 (id 1, \"Gate\")/components/0/fogEnd: expected a distance "
     "beyond fogStart (40), found 25."},
    {"environment: fog that starts behind the camera", R"({"type": "Environment", "fogStart": -3})",
     nullptr,
     "Failed to load 't.template.json': /objects/0 (id 1, \"Gate\")/components/0/fogStart: expected a distance "
     "of 0 or more from the camera, found -3."},
    {"environment: a sky colour that is not a colour",
     R"({"type": "Environment", "skyZenithColor": "blue"})", nullptr,
     "Failed to load 't.template.json': /objects/0 (id 1, \"Gate\")/components/0/skyZenithColor: expected a "
     "colour: [r, g, b], [r, g, b, a] or \"#rrggbb\" / \"#rrggbbaa\", found \"blue\"."},
    {"wrong primitive", R"({"type": "MeshRenderer", "mesh": "Cube"})", nullptr,
     "Failed to load 't.template.json': /objects/0 (id 1, \"Gate\")/components/0/mesh: expected one of the "
     "members of PrimitiveType (None, Box, Sphere, Cylinder, Capsule, Plane), found \"Cube\"."},
    {"wrong member inside a material",
     R"({"type": "MeshRenderer", "materials": [{}, {"shading": "Glossy"}]})", nullptr,
     "Failed to load 't.template.json': /objects/0 (id 1, \"Gate\")/components/0/materials/1/shading: expected "
     "one of the members of ShadingModel (Lit, Unlit, Toon), found \"Glossy\"."},
    {"blend-shape weight on a name the mesh asset lacks",
     R"({"type": "SkinnedMeshRenderer", "meshAsset": {"asset": "meshes/spoon.asset.json"},
         "blendShapeWeights": {"Key1": 50}})",
     nullptr,
     "Failed to load 't.template.json': /objects/0 (id 1, \"Gate\")/components/0/blendShapeWeights/Key1: expected "
     "the name of a blend shape of the mesh (Key 1), found \"Key1\" (did you mean \"Key 1\"?)."},
    {"blend-shape weight on a primitive without shapes",
     R"({"type": "SkinnedMeshRenderer", "mesh": "Box", "blendShapeWeights": {"Wide": 40}})",
     nullptr,
     "Failed to load 't.template.json': /objects/0 (id 1, \"Gate\")/components/0/blendShapeWeights/Wide: expected "
     "no weights, since the mesh declares no blend shapes, found a weight for \"Wide\"."},
    {"two blend shapes of one name",
     R"({"type": "MeshRenderer", "mesh": "Box", "blendShapes": [{"name": "Key 1"}, {"name": "Key 1"}]})",
     nullptr,
     "Failed to load 't.template.json': /objects/0 (id 1, \"Gate\")/components/0/blendShapes/1/name: expected a "
     "blend shape name that no other shape of the mesh has, found \"Key 1\" (also the name of "
     "shape 0)."},
    {"texture out of the assets folder",
     R"({"type": "MeshRenderer", "materials": [{"textures": [{"texture": "../outside.png"}]}]})",
     nullptr,
     "Failed to load 't.template.json': /objects/0 (id 1, \"Gate\")/components/0/materials/0/textures/0/texture: "
     "expected a path inside the assets folder, found \"../outside.png\" (a path that climbs "
     "out of the assets folder)."},
    {"texture that is missing",
     R"({"type": "MeshRenderer", "materials": [{"textures": [{"texture": "textures/gone.png"}]}]})",
     nullptr,
     "Failed to load 't.template.json': /objects/0 (id 1, \"Gate\")/components/0/materials/0/textures/0/texture: "
     "expected the path of an image (.png or .jpg), found \"textures/gone.png\" (nothing "
     "there)."},
};

// The space in "Key 1" matters: one row sets a weight by this exact name, and another misspells it
// as "Key1" to get the suggestion in the error.
const char* kSpoon = R"({"type": "MeshAsset", "primitive": "Box",
    "blendShapes": [{"name": "Key 1", "scale": [2.5, 0.6, 1], "pivot": [0, -0.5, 0]}]})";

// Splices a row's components into the root object, id 1, and adds the child with id 2 that
// references can point to. The text goes in unescaped, so it must already be valid JSON.
std::string Template(const char* components) {
  // The first operand has to be a std::string, because two C strings can't be joined with +.
  return std::string(R"({"objects": [{"id": 1, "name": "Gate", "components": [)") + components +
         R"(]}, {"id": 2, "name": "Target", "parent": 1}]})";
}

class RenderDataTest : public AssetTesting::AssetTest {
 protected:
  // GoogleTest builds a new fixture for each test, so the registration runs before the body loads
  // any template.
  RenderDataTest() { RegisterRenderTypes(); }
};

TEST_F(RenderDataTest, ComponentsLoadFromTemplates) {
  for (const Case& c : kCases) {
    // Names the row in any failure. An ASSERT inside a row's check only leaves that lambda and the
    // loop goes on, while an ASSERT in this body ends the test and skips the remaining rows.
    SCOPED_TRACE(c.name);
    log->Clear();
    // The same three files serve each row. The image is just the PNG signature with no picture
    // data, which is enough for a row that only checks the texture's path.
    AssetDatabase& db = Files({{"t.template.json", Template(c.components)},
                               {"textures/stripes.png", "\x89PNG\r\n\x1a\n"},
                               {"meshes/spoon.asset.json", kSpoon}});
    ObjectTemplate* t = db.LoadTemplate("t.template.json");
    if (c.error) {
      EXPECT_EQ(t, nullptr);
      // Exactly one error is required, which also makes reading element 0 below valid.
      ASSERT_EQ(db.errors().size(), 1u);
      EXPECT_EQ(db.errors()[0].Message(), c.error);
      // Must skip the rest of the loop body: check is empty in these rows, and calling an empty
      // std::function throws.
      continue;
    }
    // On failure this prints the first load error; the empty() test keeps it from indexing an
    // empty list.
    ASSERT_NE(t, nullptr) << (db.errors().empty() ? "" : db.errors()[0].Message());
    c.check(Instantiate(*t), log);
  }
}

}  // namespace
