// --record FILE: the recording sees every event where it enters the event system, whatever
// queued it, and the state hash of each frame (or of every --hash-every frames).
#include "app/Replay.h"
#include "app/RunDriver.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/ui/Screen.h"

namespace App {
namespace {

class RecordDriver final : public RunDriver {
 public:
  explicit RecordDriver(std::string path) : path_(std::move(path)) {}

  bool AfterEvents(RunContext& run, std::string* error) override {
    recorder_ = InputRecorder::Open(path_, Platform::Application::version(), run.seed,
                                    Platform::Screen::width(), Platform::Screen::height(), error);
    if (!recorder_) return false;
    recorder_->Attach(*run.events, run.runtime);
    return true;
  }
  bool AfterFrame(RunContext& run) override {
    const uint64_t frame = run.runtime.time().frameCount;
    const auto& every = run.options.hashEvery;
    if (!every || frame % *every == 0) recorder_->Hash(frame, run.runtime.StateHash());
    return true;
  }
  void Finish(RunContext& run, RunVerdict& verdict) override {
    std::string error;
    if (!recorder_->End(run.runtime.time().frameCount, run.runtime.StateHash(), &error)) {
      Platform::Log::Error(error);
      verdict.failed = true;
    }
  }

 private:
  std::string path_;
  std::unique_ptr<InputRecorder> recorder_;
};

}  // namespace

std::unique_ptr<RunDriver> MakeRecordDriver(const Options& options, std::string*) {
  if (!options.recordPath) return nullptr;
  return std::make_unique<RecordDriver>(*options.recordPath);
}

}  // namespace App
