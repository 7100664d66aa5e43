// --replay FILE: a recording from another build, or a malformed one, is refused before the
// run starts; the run takes the recording's seed and screen, stops where it ended, and
// fails at the first frame whose hash differs from the recorded one.
#include <optional>

#include "app/Replay.h"
#include "app/RunDriver.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/ui/Screen.h"

namespace App {
namespace {

class ReplayDriver final : public RunDriver {
 public:
  explicit ReplayDriver(Recording recording) : recording_(std::move(recording)) {}

  std::optional<int32_t> seed() const override { return recording_.seed; }
  void BeforeEvents(RunContext& run) override {
    player_.emplace(run.runtime, std::move(recording_));
  }
  bool AfterEvents(RunContext& run, std::string*) override {
    const Recording& recording = player_->recording();
    if (run.options.headless) Platform::Screen::SetSize(recording.width, recording.height);
    if (!run.options.frames && !run.options.seconds && recording.end)
      run.run.frames = recording.end->first;
    return true;
  }
  bool AfterFrame(RunContext& run) override {
    std::string error;
    if (player_->CheckHash(run.runtime.time().frameCount, run.runtime.StateHash(), &error))
      return true;
    Platform::Log::Error(error);
    return false;
  }

 private:
  Recording recording_;  // until the player takes it
  std::optional<ReplayPlayer> player_;
};

}  // namespace

std::unique_ptr<RunDriver> MakeReplayDriver(const Options& options, std::string* error) {
  if (!options.replayPath) return nullptr;
  std::optional<Recording> recording =
      LoadRecording(*options.replayPath, Platform::Application::version(), error);
  if (!recording) return nullptr;
  return std::make_unique<ReplayDriver>(std::move(*recording));
}

}  // namespace App
