// SdlEventTranslator: turns SDL events into host events. Mouse buttons and fingers
// become the same pointer events (pixels, origin bottom-left); each finger gets the
// lowest free pointer id from 0, mouse buttons are -1 (left), -2 (right), -3 (middle).
// Mouse events that SDL synthesises from touches are dropped, so a tap arrives once.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "platform/host/HostEvent.h"

namespace Platform {

class SdlEventTranslator {
 public:
  // The window's size in SDL's coordinates and its drawable size in pixels; they
  // differ on high-density displays.
  void SetWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

  // Appends what the event means (often nothing) to `out`.
  void Translate(const SDL_Event& event, std::vector<HostEvent>& out);
  std::vector<HostEvent> Translate(const SDL_Event& event);

  // Ends every held pointer without a click (the window lost them).
  void CancelAll(std::vector<HostEvent>& out);
  size_t heldPointers() const { return fingers_.size() + mouseButtons_.size(); }

  static Key MapKey(SDL_Keycode key);

 private:
  Vector2 FromWindow(int x, int y) const;
  Vector2 FromTouch(float x, float y) const;
  static int32_t MouseId(uint8_t button);
  void Pointer(InputEvent::Kind kind, int32_t id, Vector2 p, std::vector<HostEvent>& out);

  int windowWidth_ = 540, windowHeight_ = 960;
  int drawableWidth_ = 540, drawableHeight_ = 960;
  std::map<SDL_FingerID, int32_t> fingers_;
  std::set<int32_t> mouseButtons_;
};

}  // namespace Platform
