// The input the host feeds to the event system, one queue entry per event, so that
// tests can inject the same events without a window.
#pragma once

#include <cstdint>
#include <string>

#include "platform/app/MathTypes.h"

namespace Platform {

enum class Key { Unknown, Space, Return, Escape, Backspace, Tab, Left, Right, Up, Down };

struct InputEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, PointerCancel, KeyDown, KeyUp, Text };
  Kind kind = Kind::PointerMove;
  int32_t pointerId = 0;
  // Pixels, origin bottom-left.
  Vector2 position{0, 0};
  Key key = Key::Unknown;
  std::string text;  // UTF-8, for Kind::Text

  static InputEvent Down(int32_t id, Vector2 p) {
    return {Kind::PointerDown, id, p, Key::Unknown, {}};
  }
  static InputEvent Move(int32_t id, Vector2 p) {
    return {Kind::PointerMove, id, p, Key::Unknown, {}};
  }
  static InputEvent Up(int32_t id, Vector2 p) { return {Kind::PointerUp, id, p, Key::Unknown, {}}; }
  // The pointer is gone without a release (the window lost it): up, but never a click.
  static InputEvent Cancel(int32_t id) { return {Kind::PointerCancel, id, {}, Key::Unknown, {}}; }
  static InputEvent KeyPress(Key k) { return {Kind::KeyDown, 0, {}, k, {}}; }
  static InputEvent KeyRelease(Key k) { return {Kind::KeyUp, 0, {}, k, {}}; }
  static InputEvent TextInput(std::string utf8) {
    return {Kind::Text, 0, {}, Key::Unknown, std::move(utf8)};
  }
};

}  // namespace Platform
