// SDL events to pointer, key and lifecycle events.
#include "platform/host/SdlEventTranslator.h"

namespace Platform {

// Translates SDL events one at a time into zero or more host events appended to the caller's
// vector. The sizes set here scale mouse and touch positions to pixels. The held fingers and mouse
// buttons are remembered, so a move or release is reported only for a pointer whose press was
// seen, and CancelAll can end them when the window loses its input. A size change is only reported
// by Translate, so the caller must pass the new sizes in here.
void SdlEventTranslator::SetWindowSize(int ww, int wh, int dw, int dh) {
  // FromWindow divides by the window size, so it is kept at 1 or more. A missing drawable size
  // falls back to the window's, which makes the scale 1.
  windowWidth_ = ww > 0 ? ww : 1;
  windowHeight_ = wh > 0 ? wh : 1;
  drawableWidth_ = dw > 0 ? dw : windowWidth_;
  drawableHeight_ = dh > 0 ? dh : windowHeight_;
}

Vector2 SdlEventTranslator::FromWindow(int x, int y) const {
  // With a 540x960 window and a 1080x1920 drawable both scales are 2, so window point (100, 200)
  // becomes (200, 1920 - 400) = (200, 1520).
  float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
  float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
  // SDL counts rows from the top; pointer events count from the bottom.
  return {static_cast<float>(x) * sx,
          static_cast<float>(drawableHeight_) - static_cast<float>(y) * sy};
}

// SDL gives touch positions as fractions of the window, so they need only the drawable size: y =
// 0.25 on 1920 rows is 1440 from the bottom.
Vector2 SdlEventTranslator::FromTouch(float x, float y) const {
  return {x * static_cast<float>(drawableWidth_), (1 - y) * static_cast<float>(drawableHeight_)};
}

int32_t SdlEventTranslator::MouseId(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return -1;
    case SDL_BUTTON_RIGHT:
      return -2;
    case SDL_BUTTON_MIDDLE:
      return -3;
    default:
      return 0;  // other buttons are not pointers
  }
}

Key SdlEventTranslator::MapKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // the phone's back button
      return Key::Escape;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    default:
      return Key::Unknown;
  }
}

void SdlEventTranslator::Pointer(InputEvent::Kind kind, int32_t id, Vector2 p,
                                 std::vector<HostEvent>& out) {
  HostEvent e;
  e.input = {kind, id, p, Key::Unknown, {}};
  out.push_back(std::move(e));
}

void SdlEventTranslator::CancelAll(std::vector<HostEvent>& out) {
  for (auto& [finger, id] : fingers_) Pointer(InputEvent::Kind::PointerCancel, id, {}, out);
  for (int32_t id : mouseButtons_) Pointer(InputEvent::Kind::PointerCancel, id, {}, out);
  // Once forgotten, a pointer's late motion or release is dropped by Translate, and a second
  // CancelAll, as when both background events arrive, adds nothing.
  fingers_.clear();
  mouseButtons_.clear();
}

std::vector<HostEvent> SdlEventTranslator::Translate(const SDL_Event& event) {
  std::vector<HostEvent> out;
  Translate(event, out);
  return out;
}

void SdlEventTranslator::Translate(const SDL_Event& event, std::vector<HostEvent>& out) {
  auto lifecycle = [&](HostEvent::Kind kind) {
    HostEvent e;
    e.kind = kind;
    out.push_back(e);
  };
  switch (event.type) {
    case SDL_QUIT:
      lifecycle(HostEvent::Kind::Quit);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      // The cancels are appended ahead of the pause, so a session handling the events in order
      // passes them on before it pauses the runtime.
      CancelAll(out);
      lifecycle(HostEvent::Kind::Pause);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      lifecycle(HostEvent::Kind::Resume);
      break;
    case SDL_RENDER_DEVICE_RESET:
      lifecycle(HostEvent::Kind::ContextLost);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          CancelAll(out);
          lifecycle(HostEvent::Kind::Pause);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          // Several of these can arrive while the app is running; HostSession ignores a resume
          // when it is not paused.
          lifecycle(HostEvent::Kind::Resume);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          CancelAll(out);  // the release would go to another window
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          HostEvent e;
          e.kind = HostEvent::Kind::Resize;
          e.width = event.window.data1;
          e.height = event.window.data2;
          out.push_back(e);
          break;
        }
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      int32_t id = MouseId(event.button.button);
      if (id == 0) break;
      Vector2 p = FromWindow(event.button.x, event.button.y);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        mouseButtons_.insert(id);
        Pointer(InputEvent::Kind::PointerDown, id, p, out);
      } else if (mouseButtons_.erase(id)) {
        // Reached only if the button was held; after a CancelAll the release finds nothing to
        // erase and is dropped.
        Pointer(InputEvent::Kind::PointerUp, id, p, out);
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      Vector2 p = FromWindow(event.motion.x, event.motion.y);
      // Motion with no button held yields nothing, and with two held each pointer gets its own
      // move.
      for (int32_t id : mouseButtons_) Pointer(InputEvent::Kind::PointerMove, id, p, out);
      break;
    }
    case SDL_FINGERDOWN: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse again, as touch
      // A second press of a finger already down must not give it a new id, or its old pointer
      // would never be released.
      if (fingers_.count(event.tfinger.fingerId)) break;
      auto taken = [&](int32_t candidate) {
        for (auto& [finger, used] : fingers_)
          if (used == candidate) return true;
        return false;
      };
      // Ids in use can have gaps: with 0 and 2 taken the search stops at 1.
      int32_t id = 0;
      while (taken(id)) ++id;
      fingers_[event.tfinger.fingerId] = id;
      Pointer(InputEvent::Kind::PointerDown, id, FromTouch(event.tfinger.x, event.tfinger.y), out);
      break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      auto it = fingers_.find(event.tfinger.fingerId);
      if (it == fingers_.end()) break;
      Vector2 p = FromTouch(event.tfinger.x, event.tfinger.y);
      if (event.type == SDL_FINGERMOTION) {
        Pointer(InputEvent::Kind::PointerMove, it->second, p, out);
      } else {
        Pointer(InputEvent::Kind::PointerUp, it->second, p, out);
        // Erased only after the event is built, since the entry supplies the id. The id is then
        // free for the next finger.
        fingers_.erase(it);
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      Key key = MapKey(event.key.keysym.sym);
      // Keys outside MapKey are dropped here; typed characters come separately through
      // SDL_TEXTINPUT.
      if (key == Key::Unknown) break;
      HostEvent e;
      e.input = event.type == SDL_KEYDOWN ? InputEvent::KeyPress(key) : InputEvent::KeyRelease(key);
      out.push_back(std::move(e));
      break;
    }
    case SDL_TEXTINPUT: {
      HostEvent e;
      e.input = InputEvent::TextInput(event.text.text);
      out.push_back(std::move(e));
      break;
    }
    default:
      break;
  }
}

}  // namespace Platform
