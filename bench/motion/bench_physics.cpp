// Physics benchmarks at 2k, 8k and 32k colliders, each beside Bullet's collision world
// (btCollisionWorld over btDbvtBroadphase) holding the same scene when Bullet is found:
//   ray/<who>/N    a downward ray cast on a track-like scene of N colliders, the casts
//                  stepping along the whole track
//   near/<who>/N   the same casts over the track's first 200 units only (as a game casts
//                  around its player): the colliders under the casts are the same at
//                  every N, only the level around them grows
//   pairs/<who>/N  one step of N static boxes and 200 moving triggers (the pair phase)
//   step/<who>/N   one whole step of the track-like scene with 200 moving bodies
// At the end it prints ours ÷ Bullet per row, and the growth of ours from 2k to 32k.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#if VR_BENCH_BULLET
#include <btBulletCollisionCommon.h>
#endif

#include "bench/support/Ratios.h"
#include "platform/app/Log.h"
#include "platform/app/Math.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace Platform;

namespace {

constexpr int kSizes[] = {2000, 8000, 32000};
constexpr int kMoving = 200;

// One collider of a scene, engine-neutral.
struct Shape {
  Vector3 position;
  float yawDegrees = 0;
  bool sphere = false;
  Vector3 size{1, 1, 1};  // box edges, or the radius in x
  bool trigger = false;
  bool moving = false;  // carries a rigid body and moves every step
  Vector3 velocity{0, 0, 0};
};

struct SceneLayout {
  std::vector<Shape> shapes;
  float length = 0;  // the track runs along z from 0 to length
};

// Gates, coins, bricks and props along a track 10 units wide whose length grows with the
// count (the density stays that of a 200-unit track of 2,000), a floor under it, and 200
// moving bodies (balls, bricks in flight, the vehicle) among them.
SceneLayout Track(int count) {
  std::mt19937 rng(7);
  auto range = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  SceneLayout layout;
  layout.length = 200.0f * static_cast<float>(count) / 2000.0f;
  Shape floor;
  floor.position = {0, -0.5f, layout.length / 2};
  floor.size = {10, 1, layout.length};
  layout.shapes.push_back(floor);
  for (int i = 1; i < count; ++i) {
    Shape s;
    s.position = {range(-5, 5), range(0, 3), range(0, layout.length)};
    s.yawDegrees = range(0, 90);
    if (i % 2 == 0) {
      s.sphere = true;
      s.size = {range(0.2f, 0.6f), 0, 0};
      s.trigger = i % 3 == 0;
    } else {
      s.size = {range(0.3f, 2.0f), range(0.3f, 2.0f), range(0.3f, 1.0f)};
      s.trigger = i % 3 != 0;
    }
    if (i <= kMoving) {
      s.moving = true;
      s.velocity = {range(-0.05f, 0.05f), 0, range(0.05f, 0.3f)};
    }
    layout.shapes.push_back(s);
  }
  return layout;
}

// `count` static boxes (bricks, walls, props: no body, not triggers) and 200 moving
// trigger spheres with bodies running through them.
SceneLayout Field(int count) {
  std::mt19937 rng(11);
  auto range = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  SceneLayout layout;
  layout.length = 200.0f * static_cast<float>(count) / 2000.0f;
  for (int i = 0; i < count; ++i) {
    Shape s;
    s.position = {range(-5, 5), range(0, 3), range(0, layout.length)};
    s.yawDegrees = i % 4 == 0 ? range(0, 90) : 0;
    s.size = {range(0.3f, 1.5f), range(0.3f, 1.5f), range(0.3f, 1.0f)};
    layout.shapes.push_back(s);
  }
  for (int i = 0; i < kMoving; ++i) {
    Shape s;
    s.position = {range(-5, 5), range(0, 3), range(0, layout.length)};
    s.sphere = true;
    s.size = {range(0.2f, 0.5f), 0, 0};
    s.trigger = true;
    s.moving = true;
    s.velocity = {range(-0.05f, 0.05f), 0, range(0.05f, 0.3f)};
    layout.shapes.push_back(s);
  }
  return layout;
}

// Advances a moving shape one step: round the track again at its end, bounce off its sides.
Vector3 Advance(const SceneLayout& layout, Vector3 p, Vector3& velocity) {
  p += velocity;
  if (p.z > layout.length) p.z -= layout.length;
  if (std::abs(p.x) > 5) velocity.x = -velocity.x;
  return p;
}

// ---------------------------------------------------------------------------------
// Ours

struct Ours {
  Runtime runtime;
  const SceneLayout& layout;
  std::vector<Transform*> moving;
  std::vector<Vector3> velocity;
  explicit Ours(const SceneLayout& s) : layout(s) {
    Log::SetConsoleEnabled(false);
    for (const Shape& shape : layout.shapes) {
      SceneObject& o = SceneObject::Create("Item");
      o.transform().SetPosition(shape.position);
      o.transform().SetRotation(Math::Euler(0, shape.yawDegrees, 0));
      if (shape.sphere) {
        o.AddComponent<SphereCollider>(shape.size.x, shape.trigger);
      } else {
        o.AddComponent<BoxCollider>(shape.size, shape.trigger);
      }
      if (shape.moving) {
        o.AddComponent<Rigidbody>(true);
        moving.push_back(&o.transform());
        velocity.push_back(shape.velocity);
      }
    }
    runtime.Tick(1.0 / 60);
  }
  PhysicsWorld& world() { return PhysicsWorld::Of(runtime); }
  void Move() {
    for (size_t i = 0; i < moving.size(); ++i)
      moving[i]->SetLocalPosition(Advance(layout, moving[i]->localPosition(), velocity[i]));
  }
};

const SceneLayout& CachedTrack(int count) {
  static std::vector<std::unique_ptr<SceneLayout>> layouts(3);
  const size_t slot = count == 2000 ? 0 : count == 8000 ? 1 : 2;
  if (!layouts[slot]) layouts[slot] = std::make_unique<SceneLayout>(Track(count));
  return *layouts[slot];
}
const SceneLayout& CachedField(int count) {
  static std::vector<std::unique_ptr<SceneLayout>> layouts(3);
  const size_t slot = count == 2000 ? 0 : count == 8000 ? 1 : 2;
  if (!layouts[slot]) layouts[slot] = std::make_unique<SceneLayout>(Field(count));
  return *layouts[slot];
}

// The casts step along [0, span) of the track, or all of it when span is 0.
void OursRay(benchmark::State& state, int count, float span) {
  Ours scene(CachedTrack(count));
  const float length = span > 0 ? span : scene.layout.length;
  float z = 0;
  int hits = 0;
  for (auto _ : state) {
    z = z > length - 1 ? 0 : z + 0.37f;
    auto hit = Physics::Raycast({0.3f, 4, z}, {0, -1, 0}, 10);
    hits += hit ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit%"] = 100.0 * hits / static_cast<double>(state.iterations());
}

void OursStep(benchmark::State& state, const SceneLayout& layout) {
  Ours scene(layout);
  PhysicsWorld& world = scene.world();
  for (int i = 0; i < 10; ++i) {
    scene.Move();
    world.Simulate();
  }
  for (auto _ : state) {
    state.PauseTiming();
    scene.Move();
    state.ResumeTiming();
    world.Simulate();
  }
  state.counters["touching"] = static_cast<double>(world.pairCount());
}

// ---------------------------------------------------------------------------------
// Bullet

#if VR_BENCH_BULLET
struct BulletScene {
  const SceneLayout& layout;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<btCollisionObject*> moving;
  std::vector<Vector3> velocity;

  explicit BulletScene(const SceneLayout& s) : layout(s) {
    // Static objects keep their bounds until told: what a user tunes for a mostly static
    // scene (the default recomputes every object's bounds every step).
    world.setForceUpdateAllAabbs(false);
    for (const Shape& shape : layout.shapes) {
      std::unique_ptr<btCollisionShape> collision;
      if (shape.sphere) {
        collision = std::make_unique<btSphereShape>(shape.size.x);
      } else {
        collision = std::make_unique<btBoxShape>(
            btVector3(shape.size.x / 2, shape.size.y / 2, shape.size.z / 2));
      }
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(collision.get());
      btTransform pose;
      pose.setIdentity();
      pose.setOrigin(btVector3(shape.position.x, shape.position.y, shape.position.z));
      btQuaternion yaw;
      yaw.setEulerZYX(0, shape.yawDegrees * SIMD_PI / 180, 0);
      pose.setRotation(yaw);
      object->setWorldTransform(pose);
      int flags = 0;
      if (shape.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      if (shape.moving) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        object->setCollisionFlags(flags);
        world.addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter,
                                 btBroadphaseProxy::AllFilter);
        moving.push_back(object.get());
        velocity.push_back(shape.velocity);
      } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        object->setCollisionFlags(flags);
        world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
      }
      shapes.push_back(std::move(collision));
      objects.push_back(std::move(object));
    }
    world.updateAabbs();
    world.performDiscreteCollisionDetection();
  }
  ~BulletScene() {
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }
  void Move() {
    for (size_t i = 0; i < moving.size(); ++i) {
      btTransform pose = moving[i]->getWorldTransform();
      const btVector3& o = pose.getOrigin();
      Vector3 p = Advance(layout, {o.x(), o.y(), o.z()}, velocity[i]);
      pose.setOrigin(btVector3(p.x, p.y, p.z));
      moving[i]->setWorldTransform(pose);
    }
  }
};

void BulletRay(benchmark::State& state, int count, float span) {
  BulletScene scene(CachedTrack(count));
  const float length = span > 0 ? span : scene.layout.length;
  float z = 0;
  int hits = 0;
  for (auto _ : state) {
    z = z > length - 1 ? 0 : z + 0.37f;
    btVector3 from(0.3f, 4, z), to(0.3f, -6, z);
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    scene.world.rayTest(from, to, result);
    hits += result.hasHit() ? 1 : 0;
    benchmark::DoNotOptimize(result.m_closestHitFraction);
  }
  state.counters["hit%"] = 100.0 * hits / static_cast<double>(state.iterations());
}

void BulletStep(benchmark::State& state, const SceneLayout& layout) {
  BulletScene scene(layout);
  for (int i = 0; i < 10; ++i) {
    scene.Move();
    scene.world.performDiscreteCollisionDetection();
  }
  for (auto _ : state) {
    state.PauseTiming();
    scene.Move();
    state.ResumeTiming();
    scene.world.performDiscreteCollisionDetection();
  }
  state.counters["pairs"] =
      static_cast<double>(scene.world.getPairCache()->getNumOverlappingPairs());
}
#endif

std::string Name(const char* what, const char* who, int count) {
  return std::string(what) + "/" + who + "/" + std::to_string(count);
}

void Register() {
  for (int n : kSizes) {
    benchmark::RegisterBenchmark(Name("ray", "ours", n).c_str(),
                                 [n](benchmark::State& s) { OursRay(s, n, 0); });
#if VR_BENCH_BULLET
    benchmark::RegisterBenchmark(Name("ray", "bullet", n).c_str(),
                                 [n](benchmark::State& s) { BulletRay(s, n, 0); });
#endif
  }
  for (int n : kSizes) {
    benchmark::RegisterBenchmark(Name("near", "ours", n).c_str(),
                                 [n](benchmark::State& s) { OursRay(s, n, 200); });
#if VR_BENCH_BULLET
    benchmark::RegisterBenchmark(Name("near", "bullet", n).c_str(),
                                 [n](benchmark::State& s) { BulletRay(s, n, 200); });
#endif
  }
  for (int n : kSizes) {
    benchmark::RegisterBenchmark(Name("pairs", "ours", n).c_str(),
                                 [n](benchmark::State& s) { OursStep(s, CachedField(n)); })
        ->Unit(benchmark::kMicrosecond);
#if VR_BENCH_BULLET
    benchmark::RegisterBenchmark(Name("pairs", "bullet", n).c_str(),
                                 [n](benchmark::State& s) { BulletStep(s, CachedField(n)); })
        ->Unit(benchmark::kMicrosecond);
#endif
  }
  for (int n : kSizes) {
    benchmark::RegisterBenchmark(Name("step", "ours", n).c_str(),
                                 [n](benchmark::State& s) { OursStep(s, CachedTrack(n)); })
        ->Unit(benchmark::kMicrosecond);
#if VR_BENCH_BULLET
    benchmark::RegisterBenchmark(Name("step", "bullet", n).c_str(),
                                 [n](benchmark::State& s) { BulletStep(s, CachedTrack(n)); })
        ->Unit(benchmark::kMicrosecond);
#endif
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Register();
  Bench::RatioReporter reporter([](const auto& time) {
    std::printf("ours / Bullet (time per operation; below 1 is faster than Bullet)\n");
    for (const char* what : {"ray", "near", "pairs", "step"})
      for (int n : kSizes)
        Bench::PrintRatio(Name(what, "ours", n), time(Name(what, "ours", n)),
                          time(Name(what, "bullet", n)));
    std::printf("growth of ours, 32k / 2k per operation\n");
    for (const char* what : {"ray", "near", "pairs", "step"})
      Bench::PrintRatio(std::string(what) + "/ours 32000 / 2000", time(Name(what, "ours", 32000)),
                        time(Name(what, "ours", 2000)));
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
