// Parsing and playing scripted pointer input.
#include "app/InputScript.h"

#include "app/TextNumbers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <sstream>

#include "platform/engine/Time.h"
#include "platform/app/WholeFile.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"

namespace App {
namespace {

// Splits on runs of whitespace, so no word is ever empty and a blank line gives an empty list.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

}  // namespace

// Goes line by line and gives up at the first bad one, dropping the events gathered so far. The
// events it returns are in non-decreasing time order, and no pointer goes down twice without an up
// between; InputScriptPlayer::Step relies on the time order.
std::optional<InputScript> ParseInputScript(std::string_view text, const std::string& path,
                                            std::string* error) {
  InputScript script{path, {}};
  // Which pointers are held, and the line that pressed each.
  std::map<int32_t, int> held;
  double lastTime = 0;
  int lineNumber = 0;
  size_t at = 0;
  // The test is <= so that the text after the last newline is still read, even when empty. For
  // "#\n" (size 2) the first pass sets at to 2, the second reads an empty line and sets it to 3,
  // which ends the loop. Empty text gives a script with no events.
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(at, end - at));
    at = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Holds lineNumber by reference, so the message names the line being parsed at the time of the
    // call.
    auto fail = [&](const std::string& what) {
      if (error) {
        *error = "Failed to read the input script '" + path + "': line " +
                 std::to_string(lineNumber) + ": " + what + ".";
      }
      return std::nullopt;
    };
    std::vector<std::string> words = Words(line);
    // The empty test must come first, as words[0] does not exist on a blank line. A # counts only
    // at the start of the first word: after an event it is taken as a further word and the line is
    // refused.
    if (words.empty() || words[0][0] == '#') continue;
    if (words.size() < 5 || words.size() > 6)
      return fail("expected TIME ACTION ID X Y [px|screen], found " +
                  std::to_string(words.size()) + " words");
    ScriptedPointerEvent e;
    e.line = lineNumber;
    if (!ParseFinite(words[0], e.time) || e.time < 0)
      return fail("the time must be a non-negative number of seconds, found '" + words[0] + "'");
    // Equal times are allowed, and such events keep their file order.
    if (e.time < lastTime)
      return fail("the time " + words[0] + " is earlier than the line before");
    if (words[1] == "down") {
      e.action = ScriptedPointerEvent::Action::Down;
    } else if (words[1] == "move") {
      e.action = ScriptedPointerEvent::Action::Move;
    } else if (words[1] == "up") {
      e.action = ScriptedPointerEvent::Action::Up;
    } else {
      return fail("the action must be down, move or up, found '" + words[1] + "'");
    }
    if (!ParseInt32(words[2], e.pointerId))
      return fail("the pointer id must be a whole number, found '" + words[2] + "'");
    if (words.size() == 6) {
      if (words[5] == "screen") {
        e.screenFractions = true;
      } else if (words[5] != "px") {
        return fail("the unit must be px or screen, found '" + words[5] + "'");
      }
    }
    double x = 0, y = 0;
    if (!ParseFinite(words[3], x) || !ParseFinite(words[4], y))
      return fail("the position must be two numbers, found '" + words[3] + " " + words[4] + "'");
    // Both ends are allowed. Pixel positions get no upper limit below, since the screen's size is
    // not consulted here.
    if (e.screenFractions && (x < 0 || x > 1 || y < 0 || y > 1))
      return fail("a position in screen fractions must lie in 0 to 1, found '" + words[3] + " " +
                  words[4] + "'");
    if (!e.screenFractions && (x < 0 || y < 0))
      return fail("a position in pixels cannot be negative, found '" + words[3] + " " + words[4] +
                  "'");
    e.position = {static_cast<float>(x), static_cast<float>(y)};
    auto pressed = held.find(e.pointerId);
    if (e.action == ScriptedPointerEvent::Action::Down && pressed != held.end())
      return fail("pointer " + words[2] + " is already down (pressed on line " +
                  std::to_string(pressed->second) + ")");
    if (e.action != ScriptedPointerEvent::Action::Down && pressed == held.end())
      return fail("pointer " + words[2] + " is not down; press it first");
    if (e.action == ScriptedPointerEvent::Action::Down) held[e.pointerId] = lineNumber;
    // The check above has already refused an up for a pointer that is not held, so the iterator is
    // valid here.
    if (e.action == ScriptedPointerEvent::Action::Up) held.erase(pressed);
    lastTime = e.time;
    script.events.push_back(e);
  }
  // A pointer still held at the end of the script is accepted, and no release is added for it.
  return script;
}

std::optional<InputScript> LoadInputScript(const std::string& path, std::string* error) {
  std::string reason;
  std::optional<std::string> text = Platform::ReadWholeFile(path, kMaxInputScriptBytes, &reason);
  if (!text) {
    if (error) *error = "Failed to read the input script '" + path + "': " + reason + ".";
    return std::nullopt;
  }
  return ParseInputScript(*text, path, error);
}

InputScriptPlayer::InputScriptPlayer(Platform::Runtime& runtime, InputScript script)
    : runtime_(runtime), script_(std::move(script)) {
  // The runtime is given this object's address, hence the removal in the destructor and the
  // deleted copying; the runtime must outlive the player.
  runtime_.AddSystem(Platform::FramePhase::Input, this, Platform::SystemOrder::InputSources);
}

InputScriptPlayer::~InputScriptPlayer() { runtime_.RemoveSystem(this); }

void InputScriptPlayer::Step(Platform::FramePhase) {
  using Platform::InputEvent;
  Platform::EventSystem* events = Platform::EventSystem::current();
  if (!events) return;  // held until there is one
  // The same microsecond of slack as the engine's timed waits.
  const double now = Platform::Time::timeAsDouble() + 1e-6;
  // Sends every due event in one go, then stops at the first that is not. With times 0.1, 0.1 and
  // 0.5, a frame at 0.2 s sends two and leaves next_ at 2. Events held back for want of an event
  // system go out together in the first step that finds one.
  for (; next_ < script_.events.size() && script_.events[next_].time <= now; ++next_) {
    const ScriptedPointerEvent& e = script_.events[next_];
    Platform::Vector2 p = e.position;
    // Scaled on delivery, so the screen's size at that moment counts: x 0.5 on a width of 1080
    // becomes 540.
    if (e.screenFractions) {
      p.x *= static_cast<float>(Platform::Screen::width());
      p.y *= static_cast<float>(Platform::Screen::height());
    }
    switch (e.action) {
      case ScriptedPointerEvent::Action::Down:
        events->Enqueue(InputEvent::Down(e.pointerId, p));
        break;
      case ScriptedPointerEvent::Action::Move:
        events->Enqueue(InputEvent::Move(e.pointerId, p));
        break;
      case ScriptedPointerEvent::Action::Up:
        events->Enqueue(InputEvent::Up(e.pointerId, p));
        break;
    }
  }
}

}  // namespace App
