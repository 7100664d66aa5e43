// Interface-bus benchmark: Get with 10 providers registered, plain objects and
// components (whose liveness the bus checks on every use).
#include <benchmark/benchmark.h>

#include <vector>

#include "core/InterfaceBus/InterfaceBus.h"
#include "platform/app/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneObject.h"

namespace {

using Talvo::Hestor::Common::InterfaceBus::InterfaceBus;

// Times one lookup of an interface among ten registered providers, first with plain objects and
// then with components. The registry is static and shared by both benchmarks, so each resets it
// before registering and again before its providers are destroyed.
struct IService {
  virtual ~IService() = default;
};
struct Service : IService {};
class ServiceComponent : public Platform::Component, public IService {};

void BM_InterfaceBus_Get10(benchmark::State& state) {
  using Bus = InterfaceBus<IService>;
  Bus::ResetForTests();
  std::vector<Service> services(10);
  // The vector already has its full size, so the registered addresses stay valid; the second
  // argument runs from 0 to 9.
  for (size_t i = 0; i < services.size(); ++i) Bus::Register(&services[i], static_cast<int32_t>(i));
  for (auto _ : state) benchmark::DoNotOptimize(Bus::Get());
  Bus::ResetForTests();
}
BENCHMARK(BM_InterfaceBus_Get10);

void BM_InterfaceBus_Get10Components(benchmark::State& state) {
  using Bus = InterfaceBus<IService>;
  Platform::Log::SetConsoleEnabled(false);
  Bus::ResetForTests();
  Platform::Runtime runtime;
  for (int32_t i = 0; i < 10; ++i)
    Bus::Register(&Platform::SceneObject::Create("service").AddComponent<ServiceComponent>(), i);
  for (auto _ : state) benchmark::DoNotOptimize(Bus::Get());
  // Locals are destroyed after this line, so the runtime goes away with nothing registered.
  Bus::ResetForTests();
}
BENCHMARK(BM_InterfaceBus_Get10Components);

}  // namespace

BENCHMARK_MAIN();
