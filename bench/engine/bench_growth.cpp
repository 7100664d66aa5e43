// How the cost per object grows with the size of a level, at 1k, 2k, 8k, 20k and 32k objects:
//   destroy/roots/N     destroy every other one of N root objects (each with a collider
//                       and an updating component) in one frame, per destroyed object
//   destroy/children/N  the same for N children of one parent
//   instantiate/N       Instantiate a tree of N such objects, per object
// and each of them again with the next frame's physics step timed too (".../step/N"): what
// the physics world puts off after many edits (building its tree again) lands there.
// At the end it prints the per-object ratio of each size to the smallest and, for destroy,
// of the largest to 2k (below 2k a teardown's memory still fits the caches).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/Ratios.h"
#include "platform/app/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace Platform;

constexpr int kSizes[] = {1000, 2000, 8000, 20000, 32000};

class Ticker : public Component {
 public:
  int frames = 0;
  void Update() override { ++frames; }
};

void Furnish(SceneObject& o, int i) {
  o.transform().SetLocalPosition({static_cast<float>(i % 10), 0, static_cast<float>(i / 10)});
  o.AddComponent<BoxCollider>(Vector3(0.5f, 0.5f, 0.5f), i % 2 == 0);
  o.AddComponent<Ticker>();
}

void PerObject(benchmark::State& state, double objectsPerIteration) {
  state.counters["per_object"] = benchmark::Counter(
      objectsPerIteration * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void DestroyHalf(benchmark::State& state, int count, bool children, bool step) {
  Log::SetConsoleEnabled(false);
  Runtime runtime;
  PhysicsWorld& world = PhysicsWorld::Of(runtime);
  std::vector<SceneObject*> objects;
  for (auto _ : state) {
    state.PauseTiming();
    objects.clear();
    SceneObject* parent = children ? &SceneObject::Create("Parent") : nullptr;
    for (int i = 0; i < count; ++i) {
      SceneObject& o = SceneObject::Create("Item");
      if (parent) o.transform().SetParent(&parent->transform(), false);
      Furnish(o, i);
      objects.push_back(&o);
    }
    runtime.TickFixed();  // started, updating, in the physics world
    state.ResumeTiming();
    for (size_t i = 0; i < objects.size(); i += 2) Destroy(*objects[i]);
    runtime.TickFixed();  // the end of frame destroys them
    if (step) world.Simulate();
    state.PauseTiming();
    if (parent) {
      DestroyImmediate(*parent);
    } else {
      for (size_t i = 1; i < objects.size(); i += 2) DestroyImmediate(*objects[i]);
    }
    runtime.TickFixed();
    state.ResumeTiming();
  }
  PerObject(state, count / 2.0);
}

void InstantiateTree(benchmark::State& state, int count, bool step) {
  Log::SetConsoleEnabled(false);
  Runtime runtime;
  PhysicsWorld& world = PhysicsWorld::Of(runtime);
  // A level-like tree: the root, groups of 100 under it, objects in the groups.
  SceneObject& original = SceneObject::Create("Level");
  SceneObject* group = nullptr;
  for (int i = 1; i < count; ++i) {
    SceneObject& o = SceneObject::Create(i % 100 == 1 ? "Group" : "Item");
    if (i % 100 == 1) {
      o.transform().SetParent(&original.transform(), false);
      group = &o;
    } else {
      o.transform().SetParent(&group->transform(), false);
    }
    Furnish(o, i);
  }
  original.SetActive(false);  // a template: not live itself
  runtime.TickFixed();
  for (auto _ : state) {
    SceneObject& copy = Instantiate(original);
    copy.SetActive(true);
    if (step) world.Simulate();
    state.PauseTiming();
    DestroyImmediate(copy);
    runtime.TickFixed();
    state.ResumeTiming();
  }
  PerObject(state, count);
}

std::string Name(const char* what, int count) { return std::string(what) + "/" + std::to_string(count); }

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (bool step : {false, true}) {
    const std::string suffix = step ? "/step" : "";
    for (int n : kSizes) {
      benchmark::RegisterBenchmark(Name(("destroy/roots" + suffix).c_str(), n).c_str(),
                                   [n, step](benchmark::State& s) { DestroyHalf(s, n, false, step); })
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(Name(("destroy/children" + suffix).c_str(), n).c_str(),
                                   [n, step](benchmark::State& s) { DestroyHalf(s, n, true, step); })
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(Name(("instantiate" + suffix).c_str(), n).c_str(),
                                   [n, step](benchmark::State& s) { InstantiateTree(s, n, step); })
          ->Unit(benchmark::kMillisecond);
    }
  }
  Bench::RatioReporter reporter([](const auto& time) {
    std::printf("per object, largest / smallest size (1.00x: flat)\n");
    for (const char* what : {"destroy/roots", "destroy/children", "instantiate", "destroy/roots/step",
                             "destroy/children/step", "instantiate/step"}) {
      const double small = time(Name(what, 1000)) / 1000;
      for (int n : {2000, 8000, 20000, 32000})
        Bench::PrintRatio(std::string(what) + " " + std::to_string(n) + " / 1000",
                          time(Name(what, n)) / n, small);
    }
    for (const char* what : {"destroy/roots", "destroy/children", "destroy/roots/step",
                             "destroy/children/step"})
      Bench::PrintRatio(std::string(what) + " 32000 / 2000", time(Name(what, 32000)) / 32000,
                        time(Name(what, 2000)) / 2000);
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
