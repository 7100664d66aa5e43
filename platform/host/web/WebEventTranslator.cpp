// Page input to host events.
#include "platform/host/web/WebEventTranslator.h"

namespace Platform {

namespace {

// Converts browser touch, mouse and key input into host events appended to the caller's vector.
// SetCanvas supplies the rectangle through which ToPixels maps client positions, so it must be
// kept current. The held fingers and buttons are remembered, so moves, releases and cancels go
// only to pointers that are down. Fingers take ids from 0 upwards and mouse buttons negative ones,
// so they never collide. OnTouch records its time so that OnMouse can drop the echo of a tap.
int32_t MouseId(int domButton) {
  switch (domButton) {
    case 0:
      return -1;
    case 2:
      return -2;
    case 1:
      return -3;
    default:
      return 0;
  }
}

}  // namespace

void WebEventTranslator::SetCanvas(double left, double top, double cssWidth, double cssHeight,
                                   int pixelWidth, int pixelHeight) {
  left_ = left;
  top_ = top;
  // ToPixels divides by the CSS size, so zero or negative sizes become 1.
  cssWidth_ = cssWidth > 0 ? cssWidth : 1;
  cssHeight_ = cssHeight > 0 ? cssHeight : 1;
  pixelWidth_ = pixelWidth > 0 ? pixelWidth : 1;
  pixelHeight_ = pixelHeight > 0 ? pixelHeight : 1;
}

Vector2 WebEventTranslator::ToPixels(double clientX, double clientY) const {
  // For a canvas at (10, 20) of 270x480 CSS units and 540x960 pixels, client point (145, 140)
  // gives x = 270 and y = 240 from the top, returned as 720 from the bottom.
  const double x = (clientX - left_) / cssWidth_ * pixelWidth_;
  const double y = (clientY - top_) / cssHeight_ * pixelHeight_;
  return {static_cast<float>(x), static_cast<float>(pixelHeight_ - y)};
}

void WebEventTranslator::Pointer(InputEvent::Kind kind, int32_t id, Vector2 p,
                                 std::vector<HostEvent>& out) {
  HostEvent e;
  e.kind = HostEvent::Kind::Input;
  e.input.kind = kind;
  e.input.pointerId = id;
  e.input.position = p;
  out.push_back(e);
}

void WebEventTranslator::OnTouch(TouchPhase phase, const std::vector<Touch>& changed,
                                 double timeSeconds, std::vector<HostEvent>& out) {
  // Set in every phase, so the echo window runs from the latest touch event. OnMouse must be given
  // times from the same clock.
  lastTouchTime_ = timeSeconds;
  for (const Touch& t : changed) {
    const Vector2 p = ToPixels(t.clientX, t.clientY);
    auto it = fingers_.find(t.identifier);
    switch (phase) {
      case TouchPhase::Start: {
        if (it != fingers_.end()) break;
        auto taken = [this](int32_t candidate) {
          for (const auto& [finger, used] : fingers_)
            if (used == candidate) return true;
          return false;
        };
        // If fingers 0 and 1 are down and 0 lifts, the next finger gets 0 while the other keeps 1.
        int32_t id = 0;
        while (taken(id)) ++id;
        fingers_[t.identifier] = id;
        Pointer(InputEvent::Kind::PointerDown, id, p, out);
        break;
      }
      case TouchPhase::Move:
        if (it != fingers_.end()) Pointer(InputEvent::Kind::PointerMove, it->second, p, out);
        break;
      case TouchPhase::End:
        if (it == fingers_.end()) break;
        Pointer(InputEvent::Kind::PointerUp, it->second, p, out);
        // The entry supplies the id for the event, so it is erased last; the id is then free
        // again.
        fingers_.erase(it);
        break;
      case TouchPhase::Cancel:
        if (it == fingers_.end()) break;
        out.push_back({HostEvent::Kind::Input, InputEvent::Cancel(it->second)});
        fingers_.erase(it);
        break;
    }
  }
}

void WebEventTranslator::OnMouse(MousePhase phase, int button, double clientX, double clientY,
                                 double timeSeconds, std::vector<HostEvent>& out) {
  // A touch screen's browser sends mouse events after each tap; the touch already counted.
  if (!fingers_.empty() || timeSeconds - lastTouchTime_ < kMouseEchoWindow) return;
  const Vector2 p = ToPixels(clientX, clientY);
  switch (phase) {
    case MousePhase::Down: {
      const int32_t id = MouseId(button);
      // The insert fails for a button already held, so a repeated press sends no second
      // PointerDown.
      if (id == 0 || !mouseButtons_.insert(id).second) return;
      Pointer(InputEvent::Kind::PointerDown, id, p, out);
      break;
    }
    case MousePhase::Move:
      for (int32_t id : mouseButtons_) Pointer(InputEvent::Kind::PointerMove, id, p, out);
      break;
    case MousePhase::Up: {
      const int32_t id = MouseId(button);
      // A release with no recorded press, for instance after CancelAll, is dropped.
      if (mouseButtons_.erase(id)) Pointer(InputEvent::Kind::PointerUp, id, p, out);
      break;
    }
  }
}

void WebEventTranslator::OnKey(bool down, const std::string& code, bool repeat,
                               std::vector<HostEvent>& out) {
  if (repeat) return;
  // The strings are DOM KeyboardEvent code values, which name physical keys whatever the keyboard
  // layout.
  static const std::map<std::string, Key> keys = {
      {"Space", Key::Space},       {"Enter", Key::Return},    {"NumpadEnter", Key::Return},
      {"Escape", Key::Escape},     {"Backspace", Key::Backspace}, {"Tab", Key::Tab},
      {"ArrowLeft", Key::Left},    {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up},
      {"ArrowDown", Key::Down}};
  auto it = keys.find(code);
  if (it == keys.end()) return;
  HostEvent e;
  e.input = down ? InputEvent::KeyPress(it->second) : InputEvent::KeyRelease(it->second);
  out.push_back(e);
}

void WebEventTranslator::CancelAll(std::vector<HostEvent>& out) {
  for (const auto& [finger, id] : fingers_) out.push_back({HostEvent::Kind::Input, InputEvent::Cancel(id)});
  for (int32_t id : mouseButtons_) out.push_back({HostEvent::Kind::Input, InputEvent::Cancel(id)});
  // With the pointers forgotten, their later moves and releases produce nothing.
  fingers_.clear();
  mouseButtons_.clear();
}

}  // namespace Platform
