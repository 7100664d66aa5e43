// The demo's objects and the two small components that make it move.
#include "app/DemoScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UIFactory.h"

namespace App {
namespace {

using namespace Platform;

// Moves a target sideways with the drag of one pointer, in world units per inch.
class DemoDragArea : public Component,
                     public IPointerDownHandler,
                     public IDragHandler,
                     public IPointerUpHandler {
 public:
  Ref<SceneObject> target;
  // At 160 dots per inch, a drag of 80 pixels is half an inch and moves the target 2 units.
  float unitsPerInch = 4;
  // Bounds the target's world x to -4..4; it is not a limit on how far one drag may go.
  float limit = 4;

  void OnPointerDown(const PointerEventData& e) override {
    // The first pointer down owns the drag until it is released; a second finger meanwhile is
    // ignored.
    if (pointer_ || !target) return;
    pointer_ = e.pointerId;
    startX_ = target->transform().position().x;
  }
  void OnDrag(const PointerEventData& e) override {
    // An empty optional differs from any id, so a drag whose press was not accepted is dropped
    // here too.
    if (pointer_ != e.pointerId || !target) return;
    Vector3 p = target->transform().position();
    // Measured from the press, not added up event by event, so no error builds up and returning to
    // the press point returns the target to its start. With startX_ 1 at 160 dpi, 80 pixels give x
    // = 3, and 320 pixels give 9, clamped to 4. Y and z keep their current values.
    p.x = std::clamp(startX_ + (e.position.x - e.pressPosition.x) / Screen::dpi() * unitsPerInch,
                     -limit, limit);
    target->transform().SetPosition(p);
  }
  void OnPointerUp(const PointerEventData& e) override {
    // Only the owner's release frees the area; lifting another finger leaves the drag running.
    if (pointer_ == e.pointerId) pointer_.reset();
  }

 private:
  std::optional<int32_t> pointer_;
  float startX_ = 0;
};

// Keeps the demo alive: a scrolling belt, a filling gate, a breathing blend shape, a
// turning sphere, and space to switch between the two virtual cameras.
class DemoMotion : public Component {
 public:
  // These plain pointers are tested for null only, so the materials have to stay alive as long as
  // this component updates.
  Material* belt = nullptr;
  Material* gate = nullptr;
  Ref<SkinnedMeshRenderer> spoon;
  Ref<SceneObject> spinner;
  Ref<VirtualCamera> cameras[2];

  void Update() override {
    float t = Time::time(), dt = Time::deltaTime();
    if (belt) {
      Vector2 o = belt->GetTextureOffset(MaterialProperty::kBaseMap);
      // Adds to the current offset, half a texture per second whatever the frame rate, and keeps
      // y.
      belt->SetTextureOffset(MaterialProperty::kBaseMap, {o.x - 0.5f * dt, o.y});
    }
    if (gate)
      gate->SetTextureOffset(MaterialProperty::kEmissionMap, {0, 0.5f + 0.5f * std::cos(t)});
    // Shape 0 is the only one BuildDemoScene adds to the spoon. The weight runs from 0 to 100, one
    // cycle in about 3.1 seconds.
    if (spoon) spoon->SetBlendShapeWeight(0, 50 + 50 * std::sin(t * 2));
    if (spinner) spinner->transform().Rotate({0, 90 * dt, 0});
    if (Input::GetKeyDown(Key::Space) && cameras[0] && cameras[1]) {
      // Exchanging the two values keeps one view above the other, and a second press restores the
      // first state.
      std::swap(cameras[0]->priority, cameras[1]->priority);
    }
  }
};

// Returns the renderer because it leads to everything callers adjust later: the material, and the
// object through sceneObject().
MeshRenderer& Primitive(const char* name, PrimitiveType type, Vector3 position, Vector3 scale,
                        Color color) {
  SceneObject& o = SceneObject::Create(name);
  o.transform().SetPosition(position);
  o.transform().SetLocalScale(scale);
  MeshRenderer& r = o.AddComponent<MeshRenderer>(type);
  r.material().color(color);
  return r;
}

void Label(const char* text, Vector3 position, float size = 0.4f) {
  // The prefix keeps a label's object name apart from the primitive it describes, as with "Box"
  // and "Label Box".
  SceneObject& o = SceneObject::Create(std::string("Label ") + text);
  o.transform().SetPosition(position);
  o.AddComponent<TextLabel>(text).fontSize = size;
}

// The fog, the camera and its two views (the near one first), and the sun.
std::pair<VirtualCamera*, VirtualCamera*> BuildDemoCameras() {
  RenderWorld& world = RenderWorld::Current();
  world.settings.fog = true;
  world.settings.fogStart = 18;
  world.settings.fogEnd = 45;
  world.settings.fogColor = {0.62f, 0.78f, 0.95f, 1};
  world.cameraBlendTime = 0.5f;

  SceneObject& camera = SceneObject::Create("Main Camera");
  camera.SetTag("MainCamera");
  // Background and fog share one colour, so distant objects fade into the backdrop. The fog colour
  // has to be set before this line copies it.
  camera.AddComponent<Camera>().backgroundColor = world.settings.fogColor;
  SceneObject& near = SceneObject::Create("Near View");
  near.transform().SetPosition({0, 6, -11});
  near.transform().SetRotation(Math::Euler(24, 0, 0));
  VirtualCamera& nearCam = near.AddComponent<VirtualCamera>();
  SceneObject& high = SceneObject::Create("High View");
  high.transform().SetPosition({6, 11, -7});
  high.transform().SetRotation(Math::Euler(45, -30, 0));
  VirtualCamera& highCam = high.AddComponent<VirtualCamera>();
  // The near view keeps the component's default priority. DemoMotion switches views by swapping
  // these two numbers, so they have to differ for the key to have an effect.
  highCam.priority = 0;

  SceneObject& sun = SceneObject::Create("Sun");
  sun.transform().SetRotation(Math::Euler(50, -30, 0));
  sun.AddComponent<Light>().intensity = 0.9f;

  return {&nearCam, &highCam};
}

// The drag area that moves the cube, the title, and a button that counts its taps.
void BuildDemoUi(SceneObject& cube, ParticleSystem& sparks) {
  Canvas& canvas = UIFactory::CreateCanvas("Canvas");
  Image& dragArea =
      UIFactory::CreateImage("Drag Area", canvas.transform(), UILayout::Fill(), Color::clear());
  // The image fills the canvas and is fully transparent, so a drag can begin anywhere without
  // anything being drawn over the scene.
  dragArea.sceneObject().AddComponent<DemoDragArea>().target = &cube;
  UIFactory::CreateText("Title", canvas.transform(),
                        {{0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-80, 120}},
                        "Volley Run <color=#FF7A1A>demo</color>", 72, Color::white());
  Text& status = UIFactory::CreateText("Status", canvas.transform(),
                                       {{0, 0}, {1, 0}, {0.5f, 0}, {0, 330}, {-80, 90}},
                                       "Drag anywhere to move the cube", 48, Color::white());
  Button& button = UIFactory::CreateButton("Tap Button", canvas.transform(),
                                           UILayout::At({0.5f, 0}, {0, 180}, {560, 150}), "Tap me",
                                           {1, 0.82f, 0.25f});
  // The listener outlives this function, so it holds copies of these references and tests each
  // before use.
  Ref<Text> statusRef = &status;
  Ref<ParticleSystem> sparksRef = &sparks;
  // Shared because the count has to survive this function, and because a lambda's copied captures
  // are const: the pointer is, the number it points to is not.
  auto taps = std::make_shared<int>(0);
  button.onClick.AddListener([statusRef, sparksRef, taps] {
    ++*taps;
    if (statusRef)
      statusRef->SetText("Tapped <color=#FFD23F>" + std::to_string(*taps) +
                         (*taps == 1 ? "</color> time" : "</color> times"));
    // Each tap plays the sparks attached to the cube.
    if (sparksRef) sparksRef->Play();
  });
}

}  // namespace

// The scene argument goes unused: the objects are made through SceneObject::Create, which takes
// only a name. Things that move are kept in references on the way, then wired up at the end.
void BuildDemoScene(Scene&) {
  const auto [nearCam, highCam] = BuildDemoCameras();
  Primitive("Ground", PrimitiveType::Plane, {0, 0, 8}, {1.2f, 1, 3}, {0.45f, 0.62f, 0.38f});
  Primitive("Box", PrimitiveType::Box, {-2.4f, 0.5f, 2}, {1, 1, 1}, {0.9f, 0.25f, 0.2f});
  MeshRenderer& sphere =
      Primitive("Sphere", PrimitiveType::Sphere, {-0.8f, 0.5f, 2}, {1, 1, 1}, {0.95f, 0.8f, 0.2f});
  Primitive("Cylinder", PrimitiveType::Cylinder, {0.8f, 1, 2}, {0.8f, 1, 0.8f},
            {0.25f, 0.55f, 0.95f});
  Primitive("Capsule", PrimitiveType::Capsule, {2.4f, 1, 2}, {0.8f, 1, 0.8f}, {0.7f, 0.35f, 0.9f});
  Label("Box", {-2.4f, 1.4f, 2});
  Label("Sphere", {-0.8f, 1.4f, 2});
  Label("Cylinder", {0.8f, 2.4f, 2});
  Label("Capsule", {2.4f, 2.4f, 2});

  MeshRenderer& cube =
      Primitive("Player Cube", PrimitiveType::Box, {0, 0.5f, -2.5f}, {1, 1, 1}, {1, 0.55f, 0.1f});
  MeshRenderer& belt = Primitive("Belt", PrimitiveType::Box, {0, 0.05f, 5.5f}, {7, 0.1f, 1.5f},
                                 {0.35f, 0.35f, 0.4f});
  // Repeats the texture four times along x, the direction in which DemoMotion scrolls it.
  belt.material().SetTextureScale(MaterialProperty::kBaseMap, {4, 1});
  MeshRenderer& gate =
      Primitive("Gate", PrimitiveType::Box, {-2.5f, 1.5f, 8}, {2, 3, 0.3f}, {0.3f, 0.3f, 0.35f});
  gate.material().SetColor(MaterialProperty::kEmissionColor, {0.2f, 0.7f, 0.3f});
  gate.material().SetTextureOffset(MaterialProperty::kEmissionMap, {0, 1});
  Label("Fill gate", {-2.5f, 3.6f, 8});

  SceneObject& spoonObject = SceneObject::Create("Spoon");
  spoonObject.transform().SetPosition({2.5f, 0.4f, 8});
  // The spoon gets a box mesh of its own, since the blend shape added next changes the mesh
  // itself. The shape is added before the renderer receives the mesh.
  auto spoonMesh = std::make_shared<Mesh>(Mesh::CreatePrimitive(PrimitiveType::Box));
  spoonMesh->AddScaleBlendShape("Key 1", {2.5f, 0.6f, 1}, {0, -0.5f, 0}, nullptr);
  SkinnedMeshRenderer& spoon = spoonObject.AddComponent<SkinnedMeshRenderer>();
  spoon.SetMesh(spoonMesh);
  spoon.material().color({0.85f, 0.85f, 0.9f});
  Label("Blend shape", {2.5f, 2.0f, 8});

  ParticleSystem& sparks = cube.sceneObject().AddComponent<ParticleSystem>();
  sparks.burstCount = 30;
  sparks.startColor = {1, 0.9f, 0.3f, 1};
  // Alpha ends at 0, so the sparks fade out while turning red.
  sparks.endColor = {1, 0.3f, 0.1f, 0};
  sparks.gravityModifier = 0.5f;

  SceneObject& driver = SceneObject::Create("Demo");
  DemoMotion& motion = driver.AddComponent<DemoMotion>();
  // Wiring comes after the parts exist. DemoMotion skips whatever is left unset, so a forgotten
  // line here shows as a part that stands still, not as a crash.
  motion.belt = &belt.material();
  motion.gate = &gate.material();
  motion.spoon = &spoon;
  motion.spinner = &sphere.sceneObject();
  motion.cameras[0] = nearCam;
  motion.cameras[1] = highCam;

  BuildDemoUi(cube.sceneObject(), sparks);
}

}  // namespace App
