// WebEventTranslator: turns the page's touch, mouse and key events into host events, as
// the SDL translator does on the desktop: each finger takes the lowest free pointer id
// from 0, the mouse's buttons are -1 (left), -2 (right), -3 (middle), and positions are
// drawable pixels with the origin at the bottom left. Browsers follow a touch with made-up
// mouse events; those are dropped, so a tap is one press and one release.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/host/HostEvent.h"

namespace Platform {

class WebEventTranslator {
 public:
  struct Touch {
    int64_t identifier = 0;
    double clientX = 0, clientY = 0;  // CSS pixels in the page
  };
  enum class TouchPhase { Start, Move, End, Cancel };
  enum class MousePhase { Down, Move, Up };

  // The canvas's place in the page (CSS pixels) and its drawable size in pixels.
  void SetCanvas(double left, double top, double cssWidth, double cssHeight, int pixelWidth,
                 int pixelHeight);

  // `changed` are the touches this event is about.
  void OnTouch(TouchPhase phase, const std::vector<Touch>& changed, double timeSeconds,
               std::vector<HostEvent>& out);
  // `button` as the DOM numbers it: 0 left, 1 middle, 2 right.
  void OnMouse(MousePhase phase, int button, double clientX, double clientY, double timeSeconds,
               std::vector<HostEvent>& out);
  // `code` as the DOM's KeyboardEvent.code ("Space", "Enter", "ArrowLeft" …).
  void OnKey(bool down, const std::string& code, bool repeat, std::vector<HostEvent>& out);
  // The page lost focus or went to the background: every press ends without a click.
  void CancelAll(std::vector<HostEvent>& out);

  // Seconds after a touch during which mouse events are the browser's echo of it.
  static constexpr double kMouseEchoWindow = 1.0;

 private:
  Vector2 ToPixels(double clientX, double clientY) const;
  static void Pointer(InputEvent::Kind kind, int32_t id, Vector2 p, std::vector<HostEvent>& out);

  double left_ = 0, top_ = 0, cssWidth_ = 1, cssHeight_ = 1;
  int pixelWidth_ = 1, pixelHeight_ = 1;
  std::map<int64_t, int32_t> fingers_;  // touch identifier -> pointer id
  std::set<int32_t> mouseButtons_;
  double lastTouchTime_ = -1e9;
};

}  // namespace Platform
