// What drives a run's input or watches its frames besides the game itself: the input
// script, the replay, the recorder, the autoplay bot, the monkey. Each is one RunDriver,
// made from the options once before the run starts; RunGame calls them at fixed points of
// the run, in the order of the list in RunDriver.cpp. A new driver is a file with its
// factory and one line in that list.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace Platform {
class AssetDatabase;
class EventSystem;
class Runtime;
}  // namespace Platform

namespace App {

// The run as the drivers see it.
struct RunContext {
  const Options& options;         // as given
  Options& run;                   // what the frame loop goes by (a replay sets its end)
  Platform::AssetDatabase& assets;
  const std::filesystem::path& assetsRoot;
  Platform::Runtime& runtime;
  Platform::EventSystem* events;  // null until the event system is made
  int32_t seed;                   // the seed the run uses
};

// How the run went, as far as the drivers say: `failed` ends the run with status 1,
// `failedIfStrict` does so under --strict, as do more errors logged than `expectedErrors`
// (those a driver's own input is known to cause).
struct RunVerdict {
  bool failed = false;
  bool failedIfStrict = false;
  uint64_t expectedErrors = 0;
};

class RunDriver {
 public:
  virtual ~RunDriver() = default;
  // The seed the run must use whatever --seed says (a recording's), if any.
  virtual std::optional<int32_t> seed() const { return std::nullopt; }
  // Before the event system is made: a frame system made here runs before it in the input
  // phase, so an event it queues is delivered in the same frame.
  virtual void BeforeEvents(RunContext&) {}
  // Once the event system is made and the headless screen size set; false, with the reason
  // in `error`, ends the run with status 1.
  virtual bool AfterEvents(RunContext&, std::string* /*error*/) { return true; }
  // After each frame of a run without a window (once its hash line is printed); false stops
  // the run and fails it.
  virtual bool AfterFrame(RunContext&) { return true; }
  // When the frame loop of a run without a window has ended, before the runtime quits.
  virtual void LoopEnded(RunContext&) {}
  // After the runtime has quit, in every kind of run.
  virtual void Finish(RunContext&, RunVerdict&) {}
};

// Makes the driver `options` ask for: null when they ask for none; null with the reason in
// `error` when the driver's input cannot be had (a malformed script or recording).
using RunDriverFactory = std::unique_ptr<RunDriver> (*)(const Options& options,
                                                        std::string* error);

std::unique_ptr<RunDriver> MakeInputScriptDriver(const Options& options, std::string* error);
std::unique_ptr<RunDriver> MakeAutoplayDriver(const Options& options, std::string* error);
std::unique_ptr<RunDriver> MakeReplayDriver(const Options& options, std::string* error);
std::unique_ptr<RunDriver> MakeRecordDriver(const Options& options, std::string* error);
std::unique_ptr<RunDriver> MakeMonkeyDriver(const Options& options, std::string* error);
std::unique_ptr<RunDriver> MakeWatchDriver(const Options& options, std::string* error);

// Every driver the options ask for, in the list's order; false, with the reason in `error`,
// when one of them cannot be made.
bool MakeRunDrivers(const Options& options, std::vector<std::unique_ptr<RunDriver>>& drivers,
                    std::string* error);

}  // namespace App
