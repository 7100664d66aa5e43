// gates_preview: plays the gates test scene off-screen with a scripted stand-in for the
// vehicle and its catapult (it drives forward, "shoots" the gate ahead, touches what it
// drives into and sends bricks flying to the belts) and saves screenshots, so the gates
// can be looked at before the real vehicle is on the track.
//   gates_preview [--scene scenes/test_gates.scene.json] [--seconds 16] [--every 1] --out DIR
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/EventBus/EventBus.h"
#include "core/Events/LevelStartEvent.h"
#include "core/InterfaceBus/InterfaceBus.h"
#include "core/ModuleManagement/Bootstrapper.h"
#include "game/events/IInteractable.h"
#include "game/gates/Brick.h"
#include "game/gates/ConveyorBelt.h"
#include "game/gates/UpgradeGate.h"
#include "platform/app/Log.h"
#include "platform/app/Random.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/host/WindowHost.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TransformTweens.h"
#include "tools/AssetTypes.h"

namespace {

using namespace Platform;
using Talvo::Game::UpgradeGate;

// Calls Interact on whatever the stand-in drives into; a sealed gate only loses its collider.
class PreviewContacts : public Component {
 public:
  // Interact comes first: while the seal holds it grants nothing, and the collider is then shut so
  // that the gate cannot be entered again. An open gate is still there for the second lookup,
  // because it is removed only a moment after being taken.
  void OnTriggerEnter(Collider& other) override {
    SceneObject& object = other.sceneObject();
    if (auto* interactable = object.GetComponent<Talvo::Game::IInteractable>())
      interactable->Interact();
    auto* gate = object.GetComponent<UpgradeGate>();
    if (gate && gate->gateSealer && gate->gateSealer->isSealed) other.SetEnabled(false);
  }
};

class PreviewDirector : public Component {
 public:
  // Not owned. While it is null no bricks are thrown and the rest of the preview runs as usual.
  ObjectTemplate* brickTemplate = nullptr;

  void OnStart() override {
    SceneObject& player = SceneObject::Create("Player");
    player.transform().SetPosition({0, 0.6f, -1});
    player.AddComponent<MeshRenderer>(PrimitiveType::Box).material().color({1, 0.55f, 0.1f});
    player.transform().SetLocalScale({1.4f, 1.2f, 2});
    // A unit box, which the object's scale stretches to 1.4 by 1.2 by 2 along with the mesh.
    player.AddComponent<BoxCollider>(Vector3(1, 1, 1), true);
    player.AddComponent<Rigidbody>(true);
    player.AddComponent<PreviewContacts>();
    player_ = &player;
    // Registered before the level start is sent, so listeners can already find the player's
    // transform.
    Talvo::Hestor::Common::InterfaceBus::InterfaceBus<Transform>::Register(&player.transform());
    Talvo::Hestor::Common::EventBus::EventBus<Talvo::Hestor::Common::LevelStartEvent>::Emit(
        this, Talvo::Hestor::Common::LevelStartEvent(0, 0));
  }

  void Update() override {
    SceneObject* player = player_.get();
    if (!player) return;
    const float t = Time::time();
    Transform& p = player->transform();
    if (t > 1.5f) p.Translate({0, 0, 4.5f * Time::deltaTime()}, Space::World);
    if (Camera* camera = Camera::main()) {
      Vector3 at = p.position() + Vector3(0, 7, -7);
      at.x = 0;
      camera->transform().SetPosition(at);
    }
    if (t > 0.8f && t >= nextHit_) {
      // Counted from the current time, so a long frame delays the next hit instead of causing
      // several to catch up.
      nextHit_ = t + 0.3f;
      HitGateAhead(p.position().z);
    }
    // Bricks fly only on this stretch of the track, one about every 0.12 s, each starting 9 units
    // ahead of the player.
    if (t >= nextBrick_ && p.position().z > 20 && p.position().z < 56) {
      nextBrick_ = t + 0.12f;
      ThrowBrick(p.position().z + 9);
    }
  }

 private:
  // The nearest gate ahead within a throw's reach takes a hit, as from a ball.
  static void HitGateAhead(float z) {
    UpgradeGate* nearest = nullptr;
    for (UpgradeGate* gate : FindObjectsOfType<UpgradeGate>()) {
      const float gz = gate->transform().position().z;
      auto* collider = gate->GetComponent<Collider>();
      // The reach is 2 to 14 units ahead: from z 10, gates between 12 and 24. Gates with a shut
      // collider, such as the other half of a taken pair, are passed over.
      if (gz < z + 2 || gz > z + 14 || !collider || !collider->enabled()) continue;
      // The strict comparison keeps the first of two gates at the same distance, so only one of a
      // side-by-side pair is hit.
      if (!nearest || gz < nearest->transform().position().z) nearest = gate;
    }
    if (nearest) nearest->OnHit(1);
  }

  // A brick knocked off a target: it flies to the side and hands itself to the belts.
  void ThrowBrick(float z) {
    if (!brickTemplate) return;
    SceneObject& brick =
        Instantiate(*brickTemplate, Vector3(1.5f, 0.75f, z), Random::rotationUniform());
    // Ends at the starting height, somewhere from 4.2 left to 1 right of the middle and up to 3
    // units before or behind the start.
    const Vector3 end(Random::Range(-4.2f, 1.0f), 0.75f, z + Random::Range(-3.0f, 3.0f));
    // The callback runs 0.7 s later, when the brick may already be gone, so it holds a reference
    // it can test instead of a plain pointer.
    Ref<Talvo::Game::Brick> flyer(brick.GetComponent<Talvo::Game::Brick>());
    DOJump(brick.transform(), end, 5, 1, 0.7f).OnComplete([flyer] {
      if (flyer) flyer->CollectByConveyor();
    });
  }

  Ref<SceneObject> player_;
  float nextHit_ = 0;
  float nextBrick_ = 0;
};

}  // namespace

// Returns 2 for wrong usage, 1 if the window cannot be opened or an error was logged, and 0
// otherwise, so a script can tell whether the scene ran without errors.
int main(int argc, char** argv) {
  std::string scenePath = "scenes/test_gates.scene.json", out;
  double seconds = 16, every = 1;
  // Options are read as name and value pairs; a last name without a value is not read, so a lone
  // --out ends in the message that it is required.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i], v = argv[i + 1];
    if (a == "--scene")
      scenePath = v;
    else if (a == "--seconds")
      seconds = std::atof(v.c_str());
    else if (a == "--every")
      every = std::atof(v.c_str());
    else if (a == "--out")
      out = v;
    else {
      std::fprintf(stderr, "gates_preview: unknown option '%s'\n", a.c_str());
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "gates_preview: --out DIR is required\n");
    return 2;
  }
  std::filesystem::create_directories(out);
  // A fixed seed starts every run from the same random sequence.
  Random::InitState(1);
  AssetDatabase assets("assets");
  // Declared after the asset database, so it is destroyed first, while the loaded templates still
  // exist.
  Runtime runtime;
  // The types have to be known before the startup entry and the brick template are loaded.
  Tools::RegisterAssetTypes();
  Talvo::Hestor::Common::ModuleManagement::Bootstrapper::RunStartupEntry(assets);
  ObjectTemplate* brick = assets.LoadTemplate("templates/gates/conveyor_brick.template.json");
  // The build function captures locals by reference; they live until main returns, which is longer
  // than the runtime that may call it.
  runtime.scenes().SetBuildList(
      {{scenePath, [&](Scene& scene) {
          assets.BuildScene(scenePath, scene);
          SceneObject::Create("Preview Director").AddComponent<PreviewDirector>().brickTemplate =
              brick;
        }}});
  runtime.scenes().LoadScene(0);
  WindowOptions window;
  window.offscreen = true;
  window.audio = false;
  std::string error;
  auto host = WindowHost::Open(runtime, nullptr, window, &error);
  if (!host) {
    std::fprintf(stderr, "gates_preview: %s\n", error.c_str());
    return 1;
  }
  host->SetPeriodicScreenshots(every, out);
  host->Run({std::nullopt, seconds});
  runtime.Quit();
  // Counted after Quit, so errors logged during shutdown also fail the run.
  return Log::Count(LogLevel::Error) > 0 ? 1 : 0;
}
