// Parsing and building a scene of 5,000 objects from JSON (goal: at most 30 ms), and the
// JSON parse alone, to see how the time divides.
#include <benchmark/benchmark.h>

#include "bench/assets/BenchTypes.h"
#include "platform/app/Log.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/JsonValue.h"
#include "platform/assets/MemoryAssetSource.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"

namespace {

// Times building a whole scene and, separately, parsing the same text, so the difference between
// the two shows what building adds. Both benchmarks draw on one string that is generated on first
// use and then kept, and both report bytes per second from its length.
const std::string& SceneText() {
  static const std::string text = AssetBench::ObjectsFile(5000, 100);
  return text;
}

void BM_BuildScene5000(benchmark::State& state) {
  Platform::Log::SetConsoleEnabled(false);
  Platform::Runtime runtime;
  AssetBench::RegisterBenchTypes();
  auto files = std::make_unique<Platform::MemoryAssetSource>();
  files->Add("scenes/big.scene.json", SceneText());
  Platform::AssetDatabase db(std::move(files));
  for (auto _ : state) {
    auto scene = std::make_unique<Platform::Scene>(0, "big", "scenes/big.scene.json", -1);
    if (!db.BuildScene("scenes/big.scene.json", *scene)) {
      state.SkipWithError("the scene did not build");
      break;
    }
    // Tearing down 5,000 objects is left out of the time; without the explicit reset it would
    // happen at the end of the loop body, with the clock running.
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SceneText().size()));
  state.counters["objects"] = 5000;
}
BENCHMARK(BM_BuildScene5000)->Unit(benchmark::kMillisecond);

void BM_ParseOnly5000(benchmark::State& state) {
  for (auto _ : state) {
    Platform::JsonDocument::Error error;
    // The document is freed at the end of each pass, so its destruction is part of the time.
    auto doc = Platform::JsonDocument::Parse(SceneText(), error);
    benchmark::DoNotOptimize(doc.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SceneText().size()));
}
BENCHMARK(BM_ParseOnly5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
