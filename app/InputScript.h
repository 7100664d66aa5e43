// Scripted pointer input (volleyrun --input FILE): timed pointer presses, moves and
// releases fed to the event system exactly as a finger's events are, in every mode.
//
// One event a line: TIME ACTION ID X Y [UNIT]
//   TIME    seconds of game time from the start of the run (non-decreasing)
//   ACTION  down, move or up
//   ID      the pointer's id (a whole number; fingers count from 0)
//   X Y     the position, origin bottom-left; UNIT px (the default) for pixels, or
//           screen for fractions of the screen's width and height (0 to 1)
// Blank lines and lines starting with # are ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/Math.h"
#include "platform/engine/Runtime.h"

namespace App {

// The largest input script --input reads (a script of pointer events is a few KiB).
constexpr size_t kMaxInputScriptBytes = size_t{64} << 20;

struct ScriptedPointerEvent {
  enum class Action { Down, Move, Up };
  double time = 0;
  Action action = Action::Down;
  int32_t pointerId = 0;
  Platform::Vector2 position{0, 0};
  // Position in fractions of the screen rather than pixels.
  bool screenFractions = false;
  int line = 0;
};

struct InputScript {
  std::string path;
  std::vector<ScriptedPointerEvent> events;
};

// The script in `text` (read from `path`, which names it in errors). Null, with
// "Failed to read the input script '<path>': line <n>: <what is wrong>." in `error`, when
// any line is malformed; nothing of a malformed script is used.
std::optional<InputScript> ParseInputScript(std::string_view text, const std::string& path,
                                            std::string* error);
// Reads and parses the file; a file that cannot be read is an error too.
std::optional<InputScript> LoadInputScript(const std::string& path, std::string* error);

// Feeds the script's events to the current event system in the input phase of the first
// frame whose game time has reached theirs. Make it before the event system, so that it
// runs first in the phase and an event is delivered in the frame it is due.
class InputScriptPlayer final : public Platform::FrameSystem {
 public:
  InputScriptPlayer(Platform::Runtime& runtime, InputScript script);
  ~InputScriptPlayer() override;
  InputScriptPlayer(const InputScriptPlayer&) = delete;
  InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;

  void Step(Platform::FramePhase phase) override;
  bool finished() const { return next_ >= script_.events.size(); }

 private:
  Platform::Runtime& runtime_;
  InputScript script_;
  size_t next_ = 0;
};

}  // namespace App
