// Page input to host events: finger ids, the browser's echoed mouse events, coordinates
// from CSS pixels to drawable pixels with the origin at the bottom left, keys, cancels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/web/WebEventTranslator.h"

using Platform::HostEvent;
using Platform::InputEvent;
using Platform::WebEventTranslator;
using Kind = InputEvent::Kind;
using TouchPhase = WebEventTranslator::TouchPhase;
using MousePhase = WebEventTranslator::MousePhase;

namespace {

std::string Describe(const std::vector<HostEvent>& events) {
  std::string out;
  for (const HostEvent& e : events) {
    const InputEvent& i = e.input;
    const char* kind = i.kind == Kind::PointerDown   ? "down"
                       : i.kind == Kind::PointerMove ? "move"
                       : i.kind == Kind::PointerUp   ? "up"
                       : i.kind == Kind::PointerCancel ? "cancel"
                       : i.kind == Kind::KeyDown     ? "key"
                                                     : "other";
    out += std::string(out.empty() ? "" : " ") + kind + std::to_string(i.pointerId);
    if (i.kind == Kind::PointerDown || i.kind == Kind::PointerMove || i.kind == Kind::PointerUp)
      out += "@" + std::to_string(static_cast<int>(i.position.x)) + "," +
             std::to_string(static_cast<int>(i.position.y));
  }
  return out;
}

class WebEventTranslatorTest : public ::testing::Test {
 protected:
  WebEventTranslatorTest() {
    // A 270 x 480 CSS-pixel canvas 10 px from the page's left, drawn at 540 x 960 pixels.
    t.SetCanvas(10, 0, 270, 480, 540, 960);
  }
  WebEventTranslator t;
  std::vector<HostEvent> out;
};

TEST_F(WebEventTranslatorTest, FingersTakeTheLowestFreeIdAndPositionsAreDrawablePixels) {
  t.OnTouch(TouchPhase::Start, {{1001, 10, 0}}, 0.0, out);       // top-left corner
  t.OnTouch(TouchPhase::Start, {{1002, 145, 240}}, 0.1, out);    // the centre
  t.OnTouch(TouchPhase::End, {{1001, 10, 0}}, 0.2, out);
  t.OnTouch(TouchPhase::Start, {{1003, 280, 480}}, 0.3, out);    // bottom-right: id 0 again
  t.OnTouch(TouchPhase::Move, {{1002, 150, 240}}, 0.4, out);
  t.OnTouch(TouchPhase::Cancel, {{1003, 0, 0}}, 0.5, out);
  t.OnTouch(TouchPhase::Move, {{9999, 0, 0}}, 0.6, out);         // unknown finger: nothing
  EXPECT_EQ(Describe(out),
            "down0@0,960 down1@270,480 up0@0,960 down0@540,0 move1@280,480 cancel0");
}

TEST_F(WebEventTranslatorTest, MouseEventsThatEchoATouchAreDropped) {
  t.OnTouch(TouchPhase::Start, {{7, 100, 100}}, 1.0, out);
  t.OnTouch(TouchPhase::End, {{7, 100, 100}}, 1.05, out);
  t.OnMouse(MousePhase::Down, 0, 100, 100, 1.1, out);  // the browser's made-up click
  t.OnMouse(MousePhase::Up, 0, 100, 100, 1.1, out);
  EXPECT_EQ(Describe(out), "down0@180,760 up0@180,760") << "one press and one release";

  out.clear();
  t.OnMouse(MousePhase::Down, 0, 10, 480, 5.0, out);  // a real mouse, long after the touch
  t.OnMouse(MousePhase::Move, 0, 145, 480, 5.1, out);
  t.OnMouse(MousePhase::Down, 0, 145, 480, 5.1, out);  // repeated press: ignored
  t.OnMouse(MousePhase::Up, 0, 145, 480, 5.2, out);
  t.OnMouse(MousePhase::Up, 2, 145, 480, 5.3, out);    // a button never pressed
  EXPECT_EQ(Describe(out), "down-1@0,0 move-1@270,0 up-1@270,0");
}

TEST_F(WebEventTranslatorTest, KeysAndLosingThePage) {
  t.OnKey(true, "Space", false, out);
  t.OnKey(true, "Space", true, out);  // auto-repeat
  t.OnKey(true, "KeyQ", false, out);  // not one of ours
  EXPECT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].input.key, Platform::Key::Space);

  out.clear();
  t.OnTouch(TouchPhase::Start, {{1, 50, 50}}, 9.0, out);
  t.OnMouse(MousePhase::Down, 1, 50, 50, 20.0, out);
  out.clear();
  t.CancelAll(out);
  EXPECT_EQ(Describe(out), "cancel0");
  out.clear();
  t.OnTouch(TouchPhase::End, {{1, 50, 50}}, 21.0, out);
  EXPECT_TRUE(out.empty()) << "a cancelled finger has no release";
}

}  // namespace
