// --watch: the live edit loop (app/AssetWatch.h), for the studio's builds only.
#include "app/AssetWatch.h"
#include "app/RunDriver.h"
#include "platform/app/Application.h"

namespace App {
namespace {

// Keeps one AssetWatch alive for as long as the driver lives, built only in AfterEvents, so the
// factory can refuse the run before any watching starts.
class WatchDriver final : public RunDriver {
 public:
  bool AfterEvents(RunContext& run, std::string*) override {
    watch_ = std::make_unique<AssetWatch>(run.runtime, run.assets, run.assetsRoot);
    return true;
  }

 private:
  std::unique_ptr<AssetWatch> watch_;
};

}  // namespace

std::unique_ptr<RunDriver> MakeWatchDriver(const Options& options, std::string* error) {
  // Tested before the build kind, so a run without the flag gets no error.
  if (!options.watch) return nullptr;
  if (!Platform::Application::isDevelopmentBuild()) {
    *error = "--watch is only in development builds.";
    return nullptr;
  }
  return std::make_unique<WatchDriver>();
}

}  // namespace App
