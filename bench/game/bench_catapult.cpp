// The catapult at its worst: fire rate 5, twelve cups, a twelve-point carrier, and every
// volley coming down on a floor of 200 hittable props, for 60 s of game time on the fixed
// step. Reports the game-logic time per frame (the whole frame on the null renderer: input,
// updates, routines, tweens, physics) as mean and 99th percentile, and the heap allocations
// of frames that neither spawn nor start a ball (the ball copies themselves allocate).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "core/CoreTypes.h"
#include "core/EventBus/EventBus.h"
#include "core/EventBus/EventBusConfigModule.h"
#include "core/EventBus/EventBusResets.h"
#include "core/Events/LevelStartEvent.h"
#include "game/catapult/BulletManager.h"
#include "game/catapult/CatapultShootManager.h"
#include "game/catapult/GameCatapultTypes.h"
#include "game/events/GameEventsTypes.h"
#include "game/runner/GameRunnerTypes.h"
#include "game/runner/PracticeTarget.h"
#include "platform/anim/AnimTypes.h"
#include "platform/app/Log.h"
#include "platform/app/Random.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/CloneRemap.h"
#include "platform/assets/MemoryAssetSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/prefs/MemorySettingsStore.h"
#include "platform/prefs/Settings.h"
#include "platform/render/RenderTypes.h"
#include "tests/game/catapult/CatapultRig.h"

namespace {

using namespace Platform;

void BM_WorstCaseCatapultMinute(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  for (auto _ : state) {
    Settings::Install(std::make_unique<MemorySettingsStore>());
    Settings::Current().SetFloat("fireRate", 5);
    Settings::Current().SetInt("spoonFireTransformsIndex", 11);
    Random::InitState(42);
    Runtime runtime;
    InstallCloneRemap(runtime);
    Talvo::Hestor::Common::RegisterCoreTypes();
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterAudioTypes();
    RegisterAnimTypes();
    Talvo::Game::RegisterGameEventsTypes();
    Talvo::Game::RegisterGameCatapultTypes();
    Talvo::Game::RegisterGameRunnerTypes();
    Talvo::Hestor::Common::EventBus::EventBusConfigModule config;
    config.Bootstrap();
    config.SetLogEmit(false);

    GameTesting::Rig rig;
    rig.carriers = {12};
    rig.cups = 12;
    rig.xPosOffset = 2;
    rig.distanceOffset = 3;
    AssetDatabase db(std::make_unique<MemoryAssetSource>(GameTesting::RigFiles(rig)));
    ObjectTemplate* t = db.LoadTemplate("templates/player.template.json");
    if (!t) {
      state.SkipWithError("the rig does not load");
      return;
    }
    SceneObject& player = Instantiate(*t);
    auto* bullets = player.GetComponent<Talvo::Game::BulletManager>();
    // The floor the volleys land on: 200 props at the height the throws end at.
    for (int i = 0; i < 200; ++i) {
      auto& prop = SceneObject::Create("Prop");
      prop.transform().SetPosition({-3.0f + (i % 10) * 0.66f, 2.3f, 6.0f + (i / 10) * 0.4f});
      prop.transform().SetLocalScale({0.6f, 0.6f, 0.35f});
      prop.AddComponent<BoxCollider>();
      prop.AddComponent<Talvo::Game::PracticeTarget>();
    }
    using Talvo::Hestor::Common::LevelStartEvent;
    Talvo::Hestor::Common::EventBus::EventBus<LevelStartEvent>::Emit(nullptr,
                                                                     LevelStartEvent(0, 0));
    runtime.RunFor(5);  // warm: pools, caches and a few hundred balls in the scene

    const int frames = 60 * 60;
    std::vector<double> micros;
    micros.reserve(frames);
    uint64_t quietFrames = 0, quietAllocations = 0, spawnFrames = 0, spawnAllocations = 0;
    // A ball made in a frame's routine phase starts in the next frame, so that frame's
    // allocations belong to the copies too.
    bool spawnedBefore = false;
    for (int f = 0; f < frames; ++f) {
      const int32_t before = bullets->bulletsToSpawnIndex;
      const uint64_t allocations = Bench::AllocationCount();
      const auto start = std::chrono::steady_clock::now();
      runtime.TickFixed();
      const auto end = std::chrono::steady_clock::now();
      const uint64_t made = Bench::AllocationCount() - allocations;
      micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
      const bool spawned = bullets->bulletsToSpawnIndex != before;
      const bool copies = spawned || spawnedBefore;
      spawnedBefore = spawned;
      if (copies) {
        ++spawnFrames;
        spawnAllocations += made;
      } else {
        ++quietFrames;
        quietAllocations += made;
      }
    }
    std::vector<double> sorted = micros;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double m : micros) sum += m;
    state.counters["mean_us"] = sum / frames;
    state.counters["p99_us"] = sorted[static_cast<size_t>(frames * 0.99)];
    state.counters["max_us"] = sorted.back();
    state.counters["allocs_per_quiet_frame"] =
        quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0;
    state.counters["quiet_frames"] = static_cast<double>(quietFrames);
    state.counters["allocs_per_spawn_frame"] =
        spawnFrames ? static_cast<double>(spawnAllocations) / static_cast<double>(spawnFrames) : 0;
    state.counters["balls_in_scene"] =
        static_cast<double>(runtime.FindObjectsOfType<Talvo::Game::Bullet>(true).size());
    Talvo::Hestor::Common::EventBus::EventBusResets::ResetAllForTests();
  }
}
BENCHMARK(BM_WorstCaseCatapultMinute)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
