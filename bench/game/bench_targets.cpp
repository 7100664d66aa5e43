// A stress track: three statues and three towers shedding bricks under a catapult's worth
// of hits (fire rate 5, 12 cups: 60 hits a second), the bricks flying to the belts of two
// filling gates (when the gates' templates are present), and a 5 x 20 end wall taking its
// share. Reports the mean and the 99th percentile of the game-logic time of one frame
// (the whole headless frame: updates, routines, tweens, physics, the null renderer) over
// 60 s of game time at the fixed 1/60 s step. Destroyed statues and towers are put back,
// so the track keeps shedding for the whole minute. With the argument 1 the coin a collapsed
// target dropped is taken away when the target is put back (the player picked it up);
// with 0 the dropped coins stay and keep probing for the floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "core/EventBus/EventBusConfigModule.h"
#include "core/EventBus/EventBusResets.h"
#include "core/ModuleManagement/ModuleResets.h"
#include "game/targets/GameEndManager.h"
#include "game/targets/HitOnTimer.h"
#include "game/targets/Statue.h"
#include "game/targets/Tower.h"
#include "platform/app/Log.h"
#include "platform/app/Math.h"
#include "platform/app/Random.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/engine/Runtime.h"
#include "tools/AssetTypes.h"

namespace {

using namespace Platform;
using Talvo::Game::GameEndManager;
using Talvo::Game::HitOnTimer;

struct Slot {
  ObjectTemplate* templ;
  Vector3 position;
  Ref<SceneObject> live;
  Ref<SceneObject> held;  // what the target drops when it collapses
};

Ref<SceneObject> HeldBy(SceneObject& target) {
  if (auto* statue = target.GetComponent<Talvo::Game::Statue>()) return statue->collectible;
  if (auto* tower = target.GetComponent<Talvo::Game::Tower>()) return tower->collectible;
  return {};
}

void BM_StressTrack(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Random::InitState(42);
  Talvo::Hestor::Common::ModuleManagement::ModuleResets::ResetAllForTests();
  Talvo::Hestor::Common::EventBus::EventBusResets::ResetAllForTests();
  TypeRegistry::ResetForTests();
  Tools::RegisterAssetTypes();
  Talvo::Hestor::Common::EventBus::EventBusConfigModule config;
  config.Bootstrap();
  config.SetLogEmit(false);

  AssetDatabase db(VR_ASSETS_DIR);
  Runtime runtime;
  ObjectTemplate* statue = db.LoadTemplate("templates/targets/statue.template.json");
  ObjectTemplate* tower = db.LoadTemplate("templates/targets/tower.template.json");
  ObjectTemplate* wallTemplate = db.LoadTemplate("templates/targets/end_wall.template.json");
  ObjectTemplate* gate = db.LoadTemplate("templates/gates/filling_gate_with_belt.template.json");
  if (!statue || !tower || !wallTemplate) {
    state.SkipWithError("the target templates did not load");
    return;
  }
  db.ClearErrors();

  std::vector<Slot> slots;
  // Every target stands before both filling gates, so every brick rides into one.
  for (int i = 0; i < 3; ++i) {
    slots.push_back({statue, Vector3(-2.8f, 0, 8.0f + 6.0f * static_cast<float>(i)), {}, {}});
    slots.push_back({tower, Vector3(2.8f, 0, 10.0f + 6.0f * static_cast<float>(i)), {}, {}});
  }
  // Two belts with their filling gates along the track.
  if (gate) {
    Instantiate(*gate, Vector3(0, 0, 6), Quaternion(1, 0, 0, 0));
    Instantiate(*gate, Vector3(0, 0, 30), Quaternion(1, 0, 0, 0));
  }
  SceneObject& wallObject = Instantiate(*wallTemplate, Vector3(0, 0, 60), Quaternion(1, 0, 0, 0));
  auto* wall = wallObject.GetComponent<GameEndManager>();
  wall->gridSize = Vector2(5, 20);

  // 60 hits a second: most at the statues and towers, the rest at the wall's bricks.
  SceneObject& thrower = SceneObject::Create("Catapult");
  auto& atTargets = thrower.AddComponent<HitOnTimer>();
  atTargets.interval = 0.2f;
  atTargets.hitsPerRound = 9;
  atTargets.power = 1;
  auto& atWall = thrower.AddComponent<HitOnTimer>();
  atWall.interval = 0.2f;
  atWall.hitsPerRound = 3;
  atWall.power = 1;
  atWall.childrenOf.emplace_back(&wallObject);

  constexpr int kFrames = 60 * 60;
  std::vector<double> frameMs;
  frameMs.reserve(kFrames);
  for (auto _ : state) {
    for (int frame = 0; frame < kFrames; ++frame) {
      // Put back what collapsed (outside the timed frame).
      bool changed = false;
      for (Slot& slot : slots) {
        if (slot.live) continue;
        if (state.range(0) == 1 && slot.held) DestroyImmediate(slot.held.get());
        slot.live = &Instantiate(*slot.templ, slot.position, Quaternion(1, 0, 0, 0));
        slot.held = HeldBy(*slot.live);
        changed = true;
      }
      if (changed || frame == 0) {
        atTargets.targets.clear();
        for (Slot& slot : slots) atTargets.targets.push_back(slot.live);
      }
      const auto start = std::chrono::steady_clock::now();
      runtime.TickFixed();
      const auto end = std::chrono::steady_clock::now();
      frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
  }
  std::vector<double> sorted = frameMs;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0;
  for (double ms : sorted) sum += ms;
  state.counters["mean_ms"] = sum / static_cast<double>(sorted.size());
  state.counters["p99_ms"] = sorted[sorted.size() * 99 / 100];
  state.counters["max_ms"] = sorted.back();
  state.counters["hits"] = static_cast<double>(atTargets.hits() + atWall.hits());
  state.counters["objects"] = static_cast<double>(Object::LiveCount());
  state.counters["errors"] = static_cast<double>(Log::Count(LogLevel::Error));
  state.counters["belts"] = gate ? 2 : 0;
}
BENCHMARK(BM_StressTrack)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
