// Frame-loop overhead per component, and the cost of resuming a waiting routine.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/app/Log.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Runtime.h"

namespace {

using namespace Platform;

// Times fixed ticks of a runtime filled with many tiny components or many waiting routines, then
// divides the time by their number. The work inside is close to nothing, so what remains is the
// frame loop's own cost. Both benchmarks populate the runtime, run one untimed tick and then time
// one tick per iteration.
class Empty : public Component {
 public:
  void Update() override {}
};

class Waiter : public Component {
 public:
  Routine Loop() {
    // Never finishes, so the number of waiting routines stays the same for the whole run.
    for (;;) co_await WaitForSeconds{0};
  }
};

void BM_UpdateEmptyComponents(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  const int count = static_cast<int>(state.range(0));
  Runtime runtime;
  // Ten components per object, as scenes tend to have several per object.
  for (int i = 0; i < count / 10; ++i) {
    auto& o = SceneObject::Create("o");
    for (int k = 0; k < 10; ++k) o.AddComponent<Empty>();
  }
  runtime.TickFixed();  // start them
  for (auto _ : state) runtime.TickFixed();
  // An inverted rate, giving seconds per component: 10,000 components over 1,000 ticks in 0.05 s
  // come to 5 ns.
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                         benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_UpdateEmptyComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RoutineResumeWaitForSeconds(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  const int count = static_cast<int>(state.range(0));
  Runtime runtime;
  auto& o = SceneObject::Create("hosts");
  // 10,000 gives 100 components of 100 routines; count must be a multiple of 100, or the figure
  // below divides by too many.
  for (int i = 0; i < count / 100; ++i) {
    auto& w = o.AddComponent<Waiter>();
    for (int k = 0; k < 100; ++k) w.StartRoutine(w.Loop());
  }
  runtime.TickFixed();
  for (auto _ : state) runtime.TickFixed();
  state.counters["ns_per_resume"] =
      benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                         benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_RoutineResumeWaitForSeconds)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
