// Physics benchmarks: one step of a track-like scene with 2,000 colliders of which 200
// move, and a downward ray cast in the same scene.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/app/Log.h"
#include "platform/app/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace Platform;

namespace {

constexpr int kColliders = 2000;
constexpr int kMoving = 200;

// Gates, coins, bricks and props along a 200-unit track 10 units wide, a floor under all
// of it, and moving bodies (balls, bricks in flight, the vehicle) among them.
struct Track {
  Runtime runtime;
  std::vector<Transform*> moving;
  std::vector<Vector3> velocity;
  Track() {
    Log::SetConsoleEnabled(false);
    Random::InitState(7);
    SceneObject& floor = SceneObject::Create("Floor");
    floor.transform().SetPosition({0, -0.5f, 100});
    floor.AddComponent<BoxCollider>(Vector3(10, 1, 200));
    for (int i = 1; i < kColliders; ++i) {
      SceneObject& o = SceneObject::Create("Item");
      o.transform().SetPosition(
          {Random::Range(-5.0f, 5.0f), Random::Range(0.0f, 3.0f), Random::Range(0.0f, 200.0f)});
      o.transform().SetRotation(Math::Euler(0, Random::Range(0.0f, 90.0f), 0));
      if (i % 2 == 0) {
        o.AddComponent<SphereCollider>(Random::Range(0.2f, 0.6f), i % 3 == 0);
      } else {
        o.AddComponent<BoxCollider>(Vector3(Random::Range(0.3f, 2.0f), Random::Range(0.3f, 2.0f),
                                            Random::Range(0.3f, 1.0f)),
                                    i % 3 != 0);
      }
      if (i <= kMoving) {
        o.AddComponent<Rigidbody>(true);
        moving.push_back(&o.transform());
        velocity.push_back({Random::Range(-0.05f, 0.05f), 0, Random::Range(0.05f, 0.3f)});
      }
    }
    runtime.Tick(1.0 / 60);
  }
  void Move() {
    for (size_t i = 0; i < moving.size(); ++i) {
      Vector3 p = moving[i]->localPosition() + velocity[i];
      if (p.z > 200) p.z -= 200;                              // round the track again
      if (std::abs(p.x) > 5) velocity[i].x = -velocity[i].x;  // and stay on it
      moving[i]->SetLocalPosition(p);
    }
  }
};

void BM_PhysicsStep_2000Colliders_200Moving(benchmark::State& state) {
  Track track;
  PhysicsWorld& world = PhysicsWorld::Of(track.runtime);
  for (int i = 0; i < 10; ++i) {
    track.Move();
    world.Simulate();
  }
  for (auto _ : state) {
    state.PauseTiming();
    track.Move();
    state.ResumeTiming();
    world.Simulate();
  }
  state.counters["colliders"] = static_cast<double>(world.colliderCount());
  state.counters["touching"] = static_cast<double>(world.pairCount());
}
BENCHMARK(BM_PhysicsStep_2000Colliders_200Moving)->Unit(benchmark::kMicrosecond);

void BM_Raycast_Down_2000Colliders(benchmark::State& state) {
  Track track;
  float z = 0;
  for (auto _ : state) {
    z = z > 199 ? 0 : z + 0.37f;
    benchmark::DoNotOptimize(Physics::Raycast({0.3f, 4, z}, {0, -1, 0}, 10));
  }
}
BENCHMARK(BM_Raycast_Down_2000Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
