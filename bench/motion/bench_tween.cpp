// Tween benchmarks: a frame of 10,000 position tweens, beside the same work done with
// libclaw-tween, and the cost and heap traffic of creating a tween on a warm pool.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <claw/tween/easing/easing_quad.hpp>
#include <claw/tween/single_tweener.hpp>
#include <claw/tween/tweener_group.hpp>

#include "bench/support/AllocationCounter.h"
#include "platform/app/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenSystem.h"


using namespace Platform;

namespace {

constexpr int kTweens = 10000;
constexpr double kStep = 1.0 / 60;

struct Scene {
  Runtime runtime;
  std::vector<SceneObject*> objects;
  Scene() {
    Log::SetConsoleEnabled(false);
    for (int i = 0; i < kTweens; ++i) {
      SceneObject& o = SceneObject::Create("Box");
      o.transform().SetPosition({static_cast<float>(i % 100), 0, static_cast<float>(i / 100)});
      objects.push_back(&o);
    }
    runtime.Tick(kStep);  // sets the frame step the systems read
  }
};

Vector3 EndOf(int i) {
  return {static_cast<float>(i % 100) + 5, 3, static_cast<float>(i / 100) + 7};
}

void BM_Frame_10kPositionTweens_Ours(benchmark::State& state) {
  Scene scene;
  TweenSystem& tweens = TweenSystem::Of(scene.runtime);
  for (int i = 0; i < kTweens; ++i)
    DOMove(scene.objects[static_cast<size_t>(i)]->transform(), EndOf(i), 1e6f);
  for (auto _ : state) tweens.Step(FramePhase::Tweens);
  state.counters["tweens"] = static_cast<double>(tweens.activeCount());
}
BENCHMARK(BM_Frame_10kPositionTweens_Ours)->Unit(benchmark::kMicrosecond);

void BM_Frame_10kPositionTweens_Claw(benchmark::State& state) {
  Scene scene;
  // claw tweens scalars; a position tween is one tweener of the progress 0..1 with an
  // out-quad ease (the same as ours) whose callback writes the interpolated position the
  // way ours does (straight into the local position of a root object).
  claw::tween::tweener_group group;
  for (int i = 0; i < kTweens; ++i) {
    Transform* t = &scene.objects[static_cast<size_t>(i)]->transform();
    Vector3 from = t->position(), to = EndOf(i);
    group.insert(claw::tween::single_tweener(
        0.0, 1.0, 1e6,
        [t, from, to](double v) {
          float e = static_cast<float>(v);
          Vector3 p = from * (1 - e) + to * e;
          if (t->sceneObject().parent()) {
            t->SetPosition(p);
          } else {
            t->SetLocalPosition(p);
          }
        },
        &claw::tween::easing_quad::ease_out));
  }
  for (auto _ : state) group.update(kStep);
}
BENCHMARK(BM_Frame_10kPositionTweens_Claw)->Unit(benchmark::kMicrosecond);

void BM_CreateTween_WarmPool(benchmark::State& state) {
  Scene scene;
  TweenSystem& tweens = TweenSystem::Of(scene.runtime);
  tweens.Reserve(kTweens);
  constexpr int kBatch = 1000;
  uint64_t allocations = 0, created = 0;
  for (auto _ : state) {
    uint64_t before = Bench::AllocationCount();
    for (int i = 0; i < kBatch; ++i)
      benchmark::DoNotOptimize(
          DOMove(scene.objects[static_cast<size_t>(i)]->transform(), EndOf(i), 1.0f));
    allocations += Bench::AllocationCount() - before;
    created += kBatch;
    state.PauseTiming();
    tweens.KillAll();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<int64_t>(created));
  state.counters["ns_per_tween"] = benchmark::Counter(
      static_cast<double>(created), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocations_per_tween"] =
      static_cast<double>(allocations) / static_cast<double>(created);
}
BENCHMARK(BM_CreateTween_WarmPool)->Unit(benchmark::kMicrosecond);

// Prints the claw-to-ours ratio of the two frame benchmarks after the usual report.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // The median when repetitions are aggregated, else the plain run.
    for (const Run& run : runs) {
      const std::string& name = run.run_name.function_name;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        times_[name] = run.GetAdjustedRealTime();
        medians_[name] = true;
      } else if (run.run_type == Run::RT_Iteration && !medians_[name]) {
        times_[name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto ours = times_.find("BM_Frame_10kPositionTweens_Ours");
    auto claw = times_.find("BM_Frame_10kPositionTweens_Claw");
    if (ours != times_.end() && claw != times_.end() && ours->second > 0)
      std::printf("10k position tweens per frame: libclaw-tween / ours = %.2f\n",
                  claw->second / ours->second);
  }

 private:
  std::map<std::string, double> times_;
  std::map<std::string, bool> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
