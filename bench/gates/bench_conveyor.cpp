// Conveyor benchmark: 300 bricks handed to two belts (every belt jumps every brick, as in
// play), riding into the filling gates at the belts' ends, over 60 s of game time at 60
// frames per second. Reports the mean and 99th percentile of the whole frame (game logic,
// tweens and triggers; no renderer) as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/EventBus/EventBusConfigModule.h"
#include "core/EventBus/EventBusResets.h"
#include "core/ModuleManagement/ModuleResets.h"
#include "game/gates/Brick.h"
#include "game/gates/ConveyorBelt.h"
#include "game/gates/FillingGate.h"
#include "game/gates/FillingGateUpgrade.h"
#include "platform/app/Log.h"
#include "platform/app/Math.h"
#include "platform/app/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextLabel.h"

using namespace Platform;
using Talvo::Game::Brick;

namespace {

// Plays the same seeded scene three times and times each frame with its own clock, besides the
// benchmark's total. A pass first resets the shared module, event bus and random state, then
// builds a fresh runtime with two belt and gate pairs and feeds bricks in small batches ahead of
// each tick. The gates' star counters are read back while the runtime still exists. The reported
// counters describe the last pass, since frameMs is cleared and stars overwritten each time.
constexpr int kBricks = 300;
// At five per frame all 300 bricks are sent within the first 60 frames, one second of game time;
// the other 3,540 frames leave them time to travel.
constexpr int kBricksPerFrame = 5;
constexpr int kFrames = 60 * 60;

Talvo::Game::FillingGate& MakeBeltAndGate(float x) {
  SceneObject& belt = SceneObject::Create("Belt");
  // Scaled to 40 around z 20, a unit box spans z 0 to 40, so the gate at z 42 stands just past the
  // belt's end.
  belt.transform().SetPosition({x, 0.25f, 20});
  belt.transform().SetLocalScale({1.3f, 0.5f, 40});
  belt.AddComponent<MeshRenderer>(PrimitiveType::Box);
  belt.AddComponent<Talvo::Game::ConveyorBelt>().speed = 2;

  SceneObject& gate = SceneObject::Create("Filling Gate");
  // The gate stays inactive until its upgrade, text and display are wired, so activation does not
  // meet half-set fields.
  gate.SetActive(false);
  gate.transform().SetPosition({x, 0, 42});
  gate.AddComponent<BoxCollider>(Vector3(7, 3.5f, 0.6f), true);
  auto& upgrade = gate.AddComponent<Talvo::Game::FillingGateUpgrade>();
  upgrade.upgradeName = "Firerate";
  auto& filling = gate.AddComponent<Talvo::Game::FillingGate>();
  filling.fillingGateUpgrade = &upgrade;
  filling.gateDifficultyModifier = 2;
  filling.upgradeText = &SceneObject::Create("Text", &gate.transform()).AddComponent<TextLabel>();
  auto& display = SceneObject::Create("Display", &gate.transform())
                      .AddComponent<MeshRenderer>(PrimitiveType::Box);
  display.material().SetTextureOffset(MaterialProperty::kEmissionMap, {0, 1});
  filling.fillingGateMeshRenderer = &display;
  gate.SetActive(true);
  return filling;
}

Brick& MakeBrick() {
  SceneObject& o = SceneObject::Create("Brick");
  // The braces fix the evaluation order: x is drawn before z, so one seed gives the same bricks on
  // each pass.
  o.transform().SetPosition({Random::Range(-4.2f, 1.0f), 0.7f, Random::Range(0.0f, 30.0f)});
  o.transform().SetRotation(Random::rotationUniform());
  o.transform().SetLocalScale({0.45f, 0.45f, 0.45f});
  o.AddComponent<BoxCollider>(Vector3(1, 1, 1), true);
  o.AddComponent<Rigidbody>(true);
  return o.AddComponent<Brick>();
}

void BM_BricksRideIntoFillingGates(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  std::vector<double> frameMs;
  int stars = 0;
  frameMs.reserve(kFrames);
  for (auto _ : state) {
    state.PauseTiming();
    Talvo::Hestor::Common::ModuleManagement::ModuleResets::ResetAllForTests();
    Talvo::Hestor::Common::EventBus::EventBusResets::ResetAllForTests();
    Random::InitState(11);
    frameMs.clear();
    {
      Talvo::Hestor::Common::EventBus::EventBusConfigModule config;
      config.Bootstrap();
      config.SetLogEmit(false);
      Runtime runtime;
      Talvo::Game::FillingGate& left = MakeBeltAndGate(-3.6f);
      Talvo::Game::FillingGate& right = MakeBeltAndGate(3.6f);
      runtime.Tick(1.0 / 60);
      state.ResumeTiming();
      int sent = 0;
      for (int frame = 0; frame < kFrames; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kBricksPerFrame && sent < kBricks; ++i, ++sent) {
          MakeBrick().CollectByConveyor();
        }
        runtime.Tick(1.0 / 60);
        frameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
      }
      // Timing stays paused until the scope below has closed, which keeps the teardown of runtime
      // and config out of the total.
      state.PauseTiming();
      // How many stars the bricks filled: a check that they really arrived.
      stars = left.starCounter + right.starCounter;
    }
    state.ResumeTiming();
  }
  std::vector<double> sorted = frameMs;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0;
  for (double ms : sorted) sum += ms;
  state.counters["frame_mean_ms"] = sum / static_cast<double>(sorted.size());
  // For 3,600 frames the index is 3600 * 99 / 100 = 3564, with 35 frames sorted after it. The 60
  // frames that create bricks outnumber those, so brick creation can decide this figure.
  state.counters["frame_p99_ms"] = sorted[sorted.size() * 99 / 100];
  state.counters["frame_max_ms"] = sorted.back();
  state.counters["stars"] = stars;
}
BENCHMARK(BM_BricksRideIntoFillingGates)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
