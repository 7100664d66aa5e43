// Record and replay (volleyrun --record FILE, --replay FILE): the seed, the build's version,
// every input event with the frame it was delivered in, and the state hash, so that a run
// can be played again frame for frame and the first frame where two runs differ found.
//
// The file is plain text, one record a line (docs/replay.md):
//   volleyrun-record 1            the format, always the first line
//   version TEXT                  the build that recorded it (a replay needs the same)
//   seed N                        the shared random generator's seed
//   screen W H                    the screen size in pixels
//   FRAME down|move|up ID X Y     a pointer event (pixels, origin bottom-left)
//   FRAME cancel ID               a pointer lost without a release
//   FRAME key-down|key-up KEY     a key (space, return, escape, backspace, tab, left, ...)
//   FRAME text HEX                typed text, its UTF-8 bytes in hex
//   hash FRAME H                  the state hash after that frame (16 hex digits)
//   end FRAME H                   the last frame and its hash
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Runtime.h"
#include "platform/ui/InputEvent.h"

namespace Platform {
class EventSystem;
}

namespace App {

// The largest recording --replay reads (a thousand levels hashed every frame are ~120 MiB),
// and the longest run one may end at: 10 million frames, 46 hours at 60 frames a second.
constexpr size_t kMaxRecordingBytes = size_t{256} << 20;
constexpr uint64_t kMaxRecordingFrames = 10'000'000;

struct RecordedEvent {
  uint64_t frame = 0;
  Platform::InputEvent event;
};

struct Recording {
  std::string path;
  std::string version;
  int32_t seed = 0;
  int32_t width = 540, height = 960;
  std::vector<RecordedEvent> events;                  // in frame order
  std::vector<std::pair<uint64_t, uint64_t>> hashes;  // (frame, hash), frames increasing
  std::optional<std::pair<uint64_t, uint64_t>> end;
};

// The recording in `text` (read from `path`). Null, with "Failed to read the recording
// '<path>': line <n>: <what is wrong>." in `error`, when a line is malformed or the file was
// recorded by another version than `buildVersion`; nothing of such a file is used.
std::optional<Recording> ParseRecording(std::string_view text, const std::string& path,
                                        const std::string& buildVersion, std::string* error);
std::optional<Recording> LoadRecording(const std::string& path, const std::string& buildVersion,
                                       std::string* error);

// Writes a recording as the run goes: the header at once, each event as the event system
// delivers it, hashes when told.
class InputRecorder {
 public:
  // Null, with the reason in `error`, when the file cannot be written.
  static std::unique_ptr<InputRecorder> Open(const std::string& path, const std::string& version,
                                             int32_t seed, int32_t width, int32_t height,
                                             std::string* error);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // Records what `events` delivers from now on, at the runtime's frame count.
  void Attach(Platform::EventSystem& events, Platform::Runtime& runtime);
  void Hash(uint64_t frame, uint64_t hash);
  // The last line; false, with the reason in `error`, when the file could not be completed.
  bool End(uint64_t frame, uint64_t hash, std::string* error);

 private:
  InputRecorder(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
  std::FILE* file_;
  std::string path_;
};

// Feeds a recording's events to the current event system in the input phase of the frame
// they were recorded in (made before the event system, like the input script's player), and
// compares the run's hashes with the recorded ones.
class ReplayPlayer final : public Platform::FrameSystem {
 public:
  ReplayPlayer(Platform::Runtime& runtime, Recording recording);
  ~ReplayPlayer() override;
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  void Step(Platform::FramePhase phase) override;
  const Recording& recording() const { return recording_; }
  // False, with "Failed to replay '<path>': ..." in `error`, when the recording has a hash
  // for `frame` and it differs from `hash`: the first frame the two runs diverge at, when
  // it is checked every frame.
  bool CheckHash(uint64_t frame, uint64_t hash, std::string* error);

 private:
  Platform::Runtime& runtime_;
  Recording recording_;
  size_t next_ = 0, nextHash_ = 0;
};

}  // namespace App
