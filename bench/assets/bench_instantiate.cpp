// Instantiate of a template of 1,000 objects with 3 components each (goal: at most 1 ms),
// references remapped into the copy and the copy brought to life.
#include <benchmark/benchmark.h>

#include "bench/assets/BenchTypes.h"
#include "platform/app/Log.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/MemoryAssetSource.h"
#include "platform/engine/Runtime.h"

namespace {

void BM_InstantiateTemplate1000x3(benchmark::State& state) {
  Platform::Log::SetConsoleEnabled(false);
  Platform::Runtime runtime;
  AssetBench::RegisterBenchTypes();
  auto files = std::make_unique<Platform::MemoryAssetSource>();
  files->Add("templates/level.template.json", AssetBench::ObjectsFile(1000, 100));
  Platform::AssetDatabase db(std::move(files));
  Platform::ObjectTemplate* level = db.LoadTemplate("templates/level.template.json");
  if (!level) {
    state.SkipWithError("the template did not load");
    return;
  }
  for (auto _ : state) {
    Platform::SceneObject& copy = Platform::Instantiate(*level);
    benchmark::DoNotOptimize(&copy);
    state.PauseTiming();
    Platform::DestroyImmediate(copy);
    runtime.TickFixed();
    state.ResumeTiming();
  }
  state.counters["objects"] = 1000;
}
BENCHMARK(BM_InstantiateTemplate1000x3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
