// Event-bus benchmarks: one emission to 1, 8 and 64 listeners, and adding and removing a
// listener among 64, beside the same work with libsigc++, Boost.Signals2 and a plain
// vector of std::function (the floor). Heap allocations per operation are counted.
// The bus rows come in the two listener forms: `{target, &Class::Method}` (calls through
// the member pointer) and the method named at compile time (`AddListener<&Class::Method>`,
// what the framework's own listeners use), suffixed "Bound".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#if VR_BENCH_SIGCXX
#include <sigc++/sigc++.h>
#endif
#if VR_BENCH_BOOST
#include <boost/signals2/signal.hpp>
#endif

#include "core/EventBus/EventBus.h"
#include "core/EventBus/EventBusConfigModule.h"
#include "bench/support/AllocationCounter.h"
#include "platform/app/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneObject.h"


namespace {

using Platform::Object;
using Talvo::Hestor::Common::EventBus::EventBus;
using Talvo::Hestor::Common::EventBus::EventBusConfigModule;

// Times one emission, or one add followed by one remove, per iteration, with handlers that only
// add to a sum so that dispatch dominates. The bus is reached through static calls and its
// listeners outlast a function, so each bus benchmark calls Once(), clears the bus, registers its
// listeners, runs the loop and clears the bus again. The library and vector benchmarks keep their
// listeners in locals and need no such care. Each benchmark reads the allocation count just before
// its loop and passes it to Counters just after.
struct Hit {
  int32_t value;
  void Reflect(Platform::Visitor& v) { v.Field("value", value); }
};
using Bus = EventBus<Hit>;

// A listener that does a little work, as the game's listeners do.
struct Sink {
  // 64 bits wide, so adding 1 per call over a long run cannot overflow.
  int64_t sum = 0;
  // Kept out of line so that the handler stays a real call under every dispatcher, instead of
  // being folded into some of the loops.
  __attribute__((noinline)) void On(Object*, const Hit& e) { sum += e.value; }
};

// The same, as a component: the bus checks that its target still exists before each call.
class SinkComponent : public Platform::Component {
 public:
  int64_t sum = 0;
  __attribute__((noinline)) void On(Object*, const Hit& e) { sum += e.value; }
};

// Call it right after the timed loop: whatever is allocated between the snapshot and this call is
// charged to the iterations. For example, 2,000 allocations over 1,000 iterations show as 2.
void Counters(benchmark::State& state, uint64_t allocationsBefore) {
  state.counters["allocs/op"] =
      benchmark::Counter(static_cast<double>(Bench::AllocationCount() - allocationsBefore) /
                         static_cast<double>(state.iterations()));
}

struct Setup {
  Setup() {
    Platform::Log::SetConsoleEnabled(false);
    config.Bootstrap();
    config.SetLogEmit(false);
  }
  EventBusConfigModule config;
};
// The library may call a benchmark function several times while it settles on an iteration count;
// the local static makes the set-up happen on the first call only and keeps the config module
// until the process exits.
Setup& Once() {
  static Setup setup;
  return setup;
}

void BM_EventBus_Emit(benchmark::State& state) {
  Once();
  Bus::ResetForTests();
  // Sized once and never grown: the listeners hold the address of each element, which a
  // reallocation would leave dangling.
  std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
  for (Sink& s : sinks) Bus::AddListener({&s, &Sink::On});
  Hit hit{1};
  // Taken after registration, so what the listener list itself allocates is not counted.
  uint64_t before = Bench::AllocationCount();
  for (auto _ : state) {
    Bus::Emit(nullptr, hit);
    // Makes the compiler assume memory is read here, so the sums must really be written in each
    // iteration.
    benchmark::ClobberMemory();
  }
  Counters(state, before);
  benchmark::DoNotOptimize(sinks.front().sum);
  // Clears the bus while the sinks still exist; otherwise it would keep pointers into a destroyed
  // vector.
  Bus::ResetForTests();
}
BENCHMARK(BM_EventBus_Emit)->Arg(1)->Arg(8)->Arg(64);

void BM_EventBus_EmitToComponents(benchmark::State& state) {
  Once();
  Bus::ResetForTests();
  // Made before the scene objects, and still alive when the bus is cleared at the end, so the
  // listeners go before their components do.
  Platform::Runtime runtime;
  std::vector<SinkComponent*> sinks;
  for (int i = 0; i < state.range(0); ++i)
    sinks.push_back(&Platform::SceneObject::Create("sink").AddComponent<SinkComponent>());
  for (SinkComponent* s : sinks) Bus::AddListener({s, &SinkComponent::On});
  Hit hit{1};
  uint64_t before = Bench::AllocationCount();
  for (auto _ : state) {
    Bus::Emit(nullptr, hit);
    benchmark::ClobberMemory();
  }
  Counters(state, before);
  Bus::ResetForTests();
}
BENCHMARK(BM_EventBus_EmitToComponents)->Arg(1)->Arg(8)->Arg(64);

// The extra sink joins as the 65th listener and leaves again, so every iteration starts from the
// same 64.
void BM_EventBus_AddRemoveAmong64(benchmark::State& state) {
  Once();
  Bus::ResetForTests();
  std::vector<Sink> sinks(64);
  for (Sink& s : sinks) Bus::AddListener({&s, &Sink::On});
  Sink extra;
  uint64_t before = Bench::AllocationCount();
  for (auto _ : state) {
    Bus::AddListener({&extra, &Sink::On});
    // Removal is given a freshly built pair of the same target and method, not a handle kept from
    // the add.
    Bus::RemoveListener({&extra, &Sink::On});
  }
  Counters(state, before);
  Bus::ResetForTests();
}
BENCHMARK(BM_EventBus_AddRemoveAmong64);

void BM_EventBus_EmitBound(benchmark::State& state) {
  Once();
  Bus::ResetForTests();
  std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
  // The method is a template argument here, so only the target is passed at run time.
  for (Sink& s : sinks) Bus::AddListener<&Sink::On>(&s);
  Hit hit{1};
  uint64_t before = Bench::AllocationCount();
  for (auto _ : state) {
    Bus::Emit(nullptr, hit);
    benchmark::ClobberMemory();
  }
  Counters(state, before);
  benchmark::DoNotOptimize(sinks.front().sum);
  Bus::ResetForTests();
}
BENCHMARK(BM_EventBus_EmitBound)->Arg(1)->Arg(8)->Arg(64);

void BM_EventBus_EmitToComponentsBound(benchmark::State& state) {
  Once();
  Bus::ResetForTests();
  Platform::Runtime runtime;
  std::vector<SinkComponent*> sinks;
  for (int i = 0; i < state.range(0); ++i)
    sinks.push_back(&Platform::SceneObject::Create("sink").AddComponent<SinkComponent>());
  for (SinkComponent* s : sinks) Bus::AddListener<&SinkComponent::On>(s);
  Hit hit{1};
  uint64_t before = Bench::AllocationCount();
  for (auto _ : state) {
    Bus::Emit(nullptr, hit);
    benchmark::ClobberMemory();
  }
  Counters(state, before);
  Bus::ResetForTests();
}
BENCHMARK(BM_EventBus_EmitToComponentsBound)->Arg(1)->Arg(8)->Arg(64);

void BM_EventBus_AddRemoveBoundAmong64(benchmark::State& state) {
  Once();
  Bus::ResetForTests();
  std::vector<Sink> sinks(64);
  for (Sink& s : sinks) Bus::AddListener<&Sink::On>(&s);
  Sink extra;
  uint64_t before = Bench::AllocationCount();
  for (auto _ : state) {
    Bus::AddListener<&Sink::On>(&extra);
    Bus::RemoveListener<&Sink::On>(&extra);
  }
  Counters(state, before);
  Bus::ResetForTests();
}
BENCHMARK(BM_EventBus_AddRemoveBoundAmong64);

using Handler = void(Object*, const Hit&);

// The floor does no target check and no bookkeeping, just a loop over the stored callables.
void BM_StdFunctionVector_Emit(benchmark::State& state) {
  std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
  std::vector<std::function<Handler>> handlers;
  for (Sink& s : sinks) handlers.emplace_back([p = &s](Object* o, const Hit& e) { p->On(o, e); });
  Hit hit{1};
  uint64_t before = Bench::AllocationCount();
  for (auto _ : state) {
    for (const auto& h : handlers) h(nullptr, hit);
    benchmark::ClobberMemory();
  }
  Counters(state, before);
  benchmark::DoNotOptimize(sinks.front().sum);
}
BENCHMARK(BM_StdFunctionVector_Emit)->Arg(1)->Arg(8)->Arg(64);

void BM_StdFunctionVector_AddRemoveAmong64(benchmark::State& state) {
  // std::function objects cannot be compared with each other, so each entry carries an id to be
  // found by.
  struct Entry {
    uint64_t id;
    std::function<Handler> handler;
  };
  std::vector<Sink> sinks(64);
  std::vector<Entry> handlers;
  // Room for the 64 standing entries and the extra one, so the push in the timed loop never
  // reallocates.
  handlers.reserve(65);
  uint64_t next = 1;
  for (Sink& s : sinks)
    handlers.push_back({next++, [p = &s](Object* o, const Hit& e) { p->On(o, e); }});
  Sink extra;
  uint64_t before = Bench::AllocationCount();
  for (auto _ : state) {
    uint64_t id = next++;
    handlers.push_back({id, [p = &extra](Object* o, const Hit& e) { p->On(o, e); }});
    // The new entry is last, so the search passes all 64 others first, and the erase then has
    // nothing to shift. It is always found, having just been pushed.
    auto it =
        std::find_if(handlers.begin(), handlers.end(), [id](const Entry& e) { return e.id == id; });
    handlers.erase(it);
  }
  Counters(state, before);
}
BENCHMARK(BM_StdFunctionVector_AddRemoveAmong64);

#if VR_BENCH_SIGCXX
void BM_Sigc_Emit(benchmark::State& state) {
  std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
  sigc::signal<Handler> signal;
  // Sink is not a sigc::trackable, so a slot does not disconnect itself when its sink dies; the
  // signal is declared after the sinks and is destroyed before them.
  for (Sink& s : sinks) signal.connect(sigc::mem_fun(s, &Sink::On));
  Hit hit{1};
  uint64_t before = Bench::AllocationCount();
  for (auto _ : state) {
    signal.emit(nullptr, hit);
    benchmark::ClobberMemory();
  }
  Counters(state, before);
  benchmark::DoNotOptimize(sinks.front().sum);
}
BENCHMARK(BM_Sigc_Emit)->Arg(1)->Arg(8)->Arg(64);

void BM_Sigc_AddRemoveAmong64(benchmark::State& state) {
  std::vector<Sink> sinks(64);
  sigc::signal<Handler> signal;
  for (Sink& s : sinks) signal.connect(sigc::mem_fun(s, &Sink::On));
  Sink extra;
  uint64_t before = Bench::AllocationCount();
  for (auto _ : state) {
    // Removal goes through the returned connection, where the bus is given the target and method
    // again.
    sigc::connection c = signal.connect(sigc::mem_fun(extra, &Sink::On));
    c.disconnect();
  }
  Counters(state, before);
}
BENCHMARK(BM_Sigc_AddRemoveAmong64);
#endif

#if VR_BENCH_BOOST
void BM_BoostSignals2_Emit(benchmark::State& state) {
  std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
  // The default signal type locks a mutex, so these figures include the cost of its thread safety.
  boost::signals2::signal<Handler> signal;
  for (Sink& s : sinks) signal.connect([p = &s](Object* o, const Hit& e) { p->On(o, e); });
  Hit hit{1};
  uint64_t before = Bench::AllocationCount();
  for (auto _ : state) {
    signal(nullptr, hit);
    benchmark::ClobberMemory();
  }
  Counters(state, before);
  benchmark::DoNotOptimize(sinks.front().sum);
}
BENCHMARK(BM_BoostSignals2_Emit)->Arg(1)->Arg(8)->Arg(64);

void BM_BoostSignals2_AddRemoveAmong64(benchmark::State& state) {
  std::vector<Sink> sinks(64);
  boost::signals2::signal<Handler> signal;
  for (Sink& s : sinks) signal.connect([p = &s](Object* o, const Hit& e) { p->On(o, e); });
  Sink extra;
  uint64_t before = Bench::AllocationCount();
  for (auto _ : state) {
    boost::signals2::connection c =
        signal.connect([p = &extra](Object* o, const Hit& e) { p->On(o, e); });
    // Must be explicit: a plain connection going out of scope leaves its slot connected, and the
    // list would grow with every iteration.
    c.disconnect();
  }
  Counters(state, before);
}
BENCHMARK(BM_BoostSignals2_AddRemoveAmong64);
#endif

}  // namespace

BENCHMARK_MAIN();
