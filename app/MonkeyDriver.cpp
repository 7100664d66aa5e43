// --monkey SEED: random input through the host's event path, and a line of what it did.
#include <cinttypes>
#include <cstdio>

#include "app/Monkey.h"
#include "app/RunDriver.h"
#include "platform/app/Log.h"

namespace App {
namespace {

// Prints what random input did to a run. AfterEvents builds the monkey from the seed, so it must
// have run before Finish, which reads the monkey's counters. Finish adds the expected errors to
// the verdict and then prints the totals.
class MonkeyDriver final : public RunDriver {
 public:
  explicit MonkeyDriver(uint32_t seed) : seed_(seed) {}

  bool AfterEvents(RunContext& run, std::string*) override {
    monkey_ = std::make_unique<Monkey>(run.runtime, *run.events, seed_);
    return true;
  }
  void Finish(RunContext& run, RunVerdict& verdict) override {
    verdict.expectedErrors += monkey_->expectedErrors();
    // This count covers the whole log, so the monkey's own errors are subtracted below: 5 logged
    // with 3 expected prints 2 others.
    const uint64_t errors = Platform::Log::Count(Platform::LogLevel::Error);
    std::printf("monkey: %.1f game seconds, %" PRIu64 " events sent, %" PRIu64 " pauses, %" PRIu64
                " taps on START or Claim, %" PRIu64 " levels loaded, at most %.1f s in one level, %" PRIu64
                " errors expected from its own taps, %" PRIu64 " other errors\n",
                run.runtime.time().unscaledTime, monkey_->eventsSent(), monkey_->pauses(),
                monkey_->restartTaps(), monkey_->levelsLoaded(), monkey_->longestInOneLevel(),
                monkey_->expectedErrors(), errors - monkey_->expectedErrors());
  }

 private:
  uint32_t seed_;
  std::unique_ptr<Monkey> monkey_;
};

}  // namespace

std::unique_ptr<RunDriver> MakeMonkeyDriver(const Options& options, std::string*) {
  // Tests that a seed was given, not its value, so seed 0 still makes a monkey.
  if (!options.monkeySeed) return nullptr;
  return std::make_unique<MonkeyDriver>(*options.monkeySeed);
}

}  // namespace App
