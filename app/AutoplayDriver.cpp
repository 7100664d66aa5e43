// --autoplay: the bot plays --levels levels; its report closes the run, and under --strict a
// level that did not end in time fails it. With --report, the resident memory as it goes
// (level 1, then every 50) and a summary line with the wall time taken.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>

#include "app/Autoplay.h"
#include "app/ResidentMemory.h"
#include "app/RunDriver.h"
#include "platform/app/Log.h"

namespace App {
namespace {

class AutoplayDriver final : public RunDriver {
 public:
  void BeforeEvents(RunContext& run) override {
    bot_.emplace(run.runtime, run.options.levels, run.options.autoplaySteers);
  }
  bool AfterEvents(RunContext&, std::string*) override {
    wallStart_ = std::chrono::steady_clock::now();
    return true;
  }
  bool AfterFrame(RunContext& run) override {
    if (!run.options.report || bot_->levels().size() == reportedLevels_) return true;
    reportedLevels_ = bot_->levels().size();
    const std::optional<double> rss = ResidentMegabytes();
    if (reportedLevels_ == 50) rssAt50_ = rss;
    rssAtLast_ = rss;
    // The wall time too: levels that take longer and longer to play are a leak's sign.
    if (rss && (reportedLevels_ == 1 || reportedLevels_ % 50 == 0))
      std::printf("memory: level %zu, %.1f MB resident, %.1f s of game time, %.1f s of wall time\n",
                  reportedLevels_, *rss, run.runtime.time().unscaledTime, WallSeconds());
    return true;
  }
  void LoopEnded(RunContext& run) override {
    if (!run.options.report) return;
    const double wall = WallSeconds();
    std::printf("soak: %zu levels in %.1f s, %.1f levels/s", reportedLevels_, wall,
                wall > 0 ? static_cast<double>(reportedLevels_) / wall : 0.0);
    if (rssAt50_ && rssAtLast_ && reportedLevels_ > 50)
      std::printf(", %.1f MB resident at level 50, %.1f MB at level %zu (%+.1f %%)", *rssAt50_,
                  *rssAtLast_, reportedLevels_, 100 * (*rssAtLast_ - *rssAt50_) / *rssAt50_);
    else if (rssAtLast_)
      std::printf(", %.1f MB resident at level %zu", *rssAtLast_, reportedLevels_);
    std::printf("\n");
  }
  void Finish(RunContext& run, RunVerdict& verdict) override {
    std::fputs(bot_->Report().c_str(), stdout);
    if (run.options.balancePath) {
      // The last level is in the file once its claim has landed (the bot quits after it).
      std::ofstream file(*run.options.balancePath, std::ios::binary | std::ios::trunc);
      file << BalanceJson(bot_->levels(), run.seed);
      file.close();
      if (!file) {
        Platform::Log::Error("Failed to write the balance figures '" + *run.options.balancePath +
                             "': the file could not be written.");
        verdict.failed = true;
      }
    }
    if (!bot_->succeeded()) verdict.failedIfStrict = true;
    if (bot_->stalled()) verdict.failed = true;
  }

 private:
  double WallSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
  }

  std::optional<AutoplayBot> bot_;
  size_t reportedLevels_ = 0;
  std::optional<double> rssAt50_, rssAtLast_;
  std::chrono::steady_clock::time_point wallStart_ = std::chrono::steady_clock::now();
};

}  // namespace

std::unique_ptr<RunDriver> MakeAutoplayDriver(const Options& options, std::string*) {
  if (!options.autoplay) return nullptr;
  return std::make_unique<AutoplayDriver>();
}

}  // namespace App
