// The installed publisher provider and the per-runtime pump that polls it.
#include "platform/publisher/Publisher.h"

#include "platform/engine/Runtime.h"
#include "platform/publisher/LoggingPublisher.h"

namespace Platform {
namespace {

std::unique_ptr<PublisherServices>& Installed() {
  static std::unique_ptr<PublisherServices> services;
  return services;
}

// Polls whatever provider is installed at the time, so a later Install is picked up.
class PublisherPump final : public FrameSystem {
 public:
  explicit PublisherPump(Runtime& runtime) : runtime_(runtime) {
    runtime_.AddSystem(FramePhase::Input, this);
  }
  ~PublisherPump() override { runtime_.RemoveSystem(this); }
  PublisherPump(const PublisherPump&) = delete;
  PublisherPump& operator=(const PublisherPump&) = delete;

  void Step(FramePhase) override { Publisher::Current().Poll(); }

 private:
  Runtime& runtime_;
};

}  // namespace

PublisherServices& Publisher::Current() {
  auto& services = Installed();
  if (!services) services = std::make_unique<LoggingPublisher>();
  if (Runtime* runtime = Runtime::TryCurrent()) PumpWith(*runtime);
  return *services;
}

void Publisher::Install(std::unique_ptr<PublisherServices> services) {
  Installed() = services ? std::move(services) : std::make_unique<LoggingPublisher>();
}

void Publisher::PumpWith(Runtime& runtime) { runtime.Service<PublisherPump>(); }

void Publisher::ResetForTests() { Installed().reset(); }

}  // namespace Platform
