// SDL events to pointer, key and lifecycle events, fed as synthetic SDL_Event structs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/SdlEventTranslator.h"

using namespace Platform;

namespace {

// Feeds hand-built SDL events through SdlEventTranslator and compares the resulting host events as
// short strings. The builder functions zero an SDL_Event and fill only the fields their event type
// uses, and Describe turns a host event into text. The table test runs each case on a fresh
// translator, because held pointers and finger ids carry over from one event to the next.
SDL_Event Mouse(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  // SDL_Event is a union and the motion and button structs are laid out differently, so the member
  // filled has to match the type.
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which, e.motion.x = x, e.motion.y = y;
  } else {
    e.button.which = which, e.button.button = button, e.button.x = x, e.button.y = y;
  }
  return e;
}
// Finger positions are fractions of the window from 0 to 1, not pixels. The default touch device
// is an ordinary one; the id SDL_MOUSE_TOUCHID marks touches SDL made from a mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch, e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
  return e;
}
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  return e;
}
// All window events share one SDL type; what happened is in the inner event field.
SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}
SDL_Event Plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}
SDL_Event TextEvent(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // The text field is a fixed array inside the event, so longer text is cut to fit and still ends
  // in a zero.
  std::snprintf(e.text.text, sizeof(e.text.text), "%s", text);
  return e;
}

// Lifecycle kinds are named directly; only input leaves the first switch and is described further.
// Resize leaves out its sizes, so a comparison of strings wouldn't notice wrong ones.
std::string Describe(const HostEvent& e) {
  switch (e.kind) {
    case HostEvent::Kind::Quit:
      return "quit";
    case HostEvent::Kind::Pause:
      return "pause";
    case HostEvent::Kind::Resume:
      return "resume";
    case HostEvent::Kind::Resize:
      return "resize";
    case HostEvent::Kind::ContextLost:
      return "context lost";
    case HostEvent::Kind::Input:
      break;
  }
  const InputEvent& i = e.input;
  // The casts drop fractions, so the expected strings can't show an error below one pixel.
  auto at = [&] {
    return " " + std::to_string(i.pointerId) + " (" +
           std::to_string(static_cast<int>(i.position.x)) + "," +
           std::to_string(static_cast<int>(i.position.y)) + ")";
  };
  switch (i.kind) {
    case InputEvent::Kind::PointerDown:
      return "down" + at();
    case InputEvent::Kind::PointerMove:
      return "move" + at();
    case InputEvent::Kind::PointerUp:
      return "up" + at();
    case InputEvent::Kind::PointerCancel:
      // No position is printed, so the cases check only which pointer was cancelled.
      return "cancel " + std::to_string(i.pointerId);
    case InputEvent::Kind::KeyDown:
      return "key down " + std::to_string(static_cast<int>(i.key));
    case InputEvent::Kind::KeyUp:
      return "key up " + std::to_string(static_cast<int>(i.key));
    case InputEvent::Kind::Text:
      return "text " + i.text;
  }
  return "?";
}

}  // namespace

// Mouse (100, 200) becomes x = 100 * 2 = 200 and y = 1920 - 200 * 2 = 1520. Finger (0.25, 0.75)
// becomes x = 0.25 * 1080 = 270 and y = 1920 - 0.75 * 1920 = 480.
TEST(SdlEventTranslator, TurnsSdlEventsIntoHostEvents) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    // One entry for each host event, in order; an empty list means that everything fed in is
    // dropped.
    std::vector<std::string> expected;
  };
  // In the finger case 77 takes id 0 and 99 takes 1; lifting 77 frees 0, which 55 then gets, and
  // the motion of 12, which never went down, is dropped. A left press has id -1 and a right press
  // -2, so they can't clash with fingers. Motion without a button held gives nothing, nor does a
  // release that arrives after its pointer was cancelled.
  const Case cases[] = {
      // The window is 540 x 960 units over a 1080 x 1920 drawable: pixels are doubled and
      // rows counted from the bottom.
      {"mouse press, drag and release",
       {Mouse(SDL_MOUSEMOTION, 0, 50, 50), Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200),
        Mouse(SDL_MOUSEMOTION, 0, 110, 200), Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 200)},
       {"down -1 (200,1520)", "move -1 (220,1520)", "up -1 (220,1520)"}},
      {"mouse events SDL made from a touch are dropped",
       {Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID),
        Mouse(SDL_MOUSEMOTION, 0, 20, 20, SDL_TOUCH_MOUSEID),
        Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20, 20, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
       {}},
      {"each finger gets the lowest free id",
       {Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f), Finger(SDL_FINGERDOWN, 99, 0.5f, 0.5f),
        Finger(SDL_FINGERUP, 77, 0.25f, 0.75f), Finger(SDL_FINGERDOWN, 55, 1, 0),
        Finger(SDL_FINGERMOTION, 99, 0.5f, 0.25f), Finger(SDL_FINGERMOTION, 12, 0, 0)},
       {"down 0 (270,480)", "down 1 (540,960)", "up 0 (270,480)", "down 0 (1080,1920)",
        "move 1 (540,1440)"}},
      {"keys and text",
       {KeyEvent(SDL_KEYDOWN, SDLK_SPACE), KeyEvent(SDL_KEYUP, SDLK_SPACE),
        KeyEvent(SDL_KEYDOWN, SDLK_a), TextEvent("\xc3\xa9")},
       {"key down 1", "key up 1", "text \xc3\xa9"}},
      {"going away cancels held pointers first; coming back resumes",
       {Finger(SDL_FINGERDOWN, 3, 0, 1), Window(SDL_WINDOWEVENT_MINIMIZED),
        Finger(SDL_FINGERUP, 3, 0, 1), Window(SDL_WINDOWEVENT_RESTORED),
        Plain(SDL_APP_DIDENTERBACKGROUND), Plain(SDL_APP_DIDENTERFOREGROUND), Plain(SDL_QUIT)},
       {"down 0 (0,0)", "cancel 0", "pause", "resume", "pause", "resume", "quit"}},
      {"focus loss ends a mouse press without a release",
       {Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 0), Window(SDL_WINDOWEVENT_FOCUS_LOST),
        Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 0, 0), Plain(SDL_RENDER_DEVICE_RESET)},
       {"down -2 (0,1920)", "cancel -2", "context lost"}},
  };
  for (const auto& c : cases) {
    SdlEventTranslator t;
    // Positions depend on these sizes, so they are set before the first event is translated.
    t.SetWindowSize(540, 960, 1080, 1920);
    std::vector<std::string> got;
    // One SDL event can give none, one or several host events: minimising with a finger down gives
    // a cancel and then a pause.
    for (const SDL_Event& e : c.events)
      for (const HostEvent& h : t.Translate(e)) got.push_back(Describe(h));
    // Whole lists are compared, so an extra, missing or reordered event fails the case.
    EXPECT_EQ(got, c.expected) << c.name;
  }
}
