// Scripted pointer input: what a malformed script is told, and that a valid one reaches
// a button through the event system in the frame its time comes, in pixels or fractions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UIFactory.h"
#include "tests/support/EngineFixture.h"

namespace {

using App::ParseInputScript;

TEST(InputScript, MalformedLinesNameTheFileTheLineAndTheFault) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The opening is shared, so the table holds just the part that differs.
  const std::string head = "Failed to read the input script 'taps.txt': ";
  const Case cases[] = {
      {"0.5 down 0 10", "line 1: expected TIME ACTION ID X Y [px|screen], found 4 words."},
      {"# c\n\nsoon down 0 1 2", "line 3: the time must be a non-negative number of seconds, found 'soon'."},
      {"-1 down 0 1 2", "line 1: the time must be a non-negative number of seconds, found '-1'."},
      {"1 down 0 1 2\n1 up 0 1 2\n0.5 down 0 1 2", "line 3: the time 0.5 is earlier than the line before."},
      {"0 tap 0 1 2", "line 1: the action must be down, move or up, found 'tap'."},
      {"0 down one 1 2", "line 1: the pointer id must be a whole number, found 'one'."},
      {"0 down 0 1 2 cm", "line 1: the unit must be px or screen, found 'cm'."},
      {"0 down 0 x 2", "line 1: the position must be two numbers, found 'x 2'."},
      {"0 down 0 0.5 1.5 screen", "line 1: a position in screen fractions must lie in 0 to 1, found '0.5 1.5'."},
      {"0 down 0 -3 2", "line 1: a position in pixels cannot be negative, found '-3 2'."},
      {"0 down 0 1 2\n0.1 down 0 1 2", "line 2: pointer 0 is already down (pressed on line 1)."},
      {"0 down 0 1 2\n0.1 up 0 1 2\n0.2 move 0 1 2", "line 3: pointer 0 is not down; press it first."},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseInputScript(c.text, "taps.txt", &error)) << c.text;
    EXPECT_EQ(error, head + c.error) << c.text;
  }
  std::string error;
  // A file that cannot be found has no line to name, so its message gives the path and the cause.
  EXPECT_FALSE(App::LoadInputScript("/nonexistent/taps.txt", &error));
  EXPECT_EQ(error, "Failed to read the input script '/nonexistent/taps.txt': there is no such file.");
}

// Sets a known screen size, since fractions and the button's place in pixels both depend on it.
class InputScriptPlay : public Testing::EngineTest {
 protected:
  InputScriptPlay() {
    Platform::Screen::ResetForTests();
    Platform::Screen::SetSize(540, 960);
  }
  // The player and the event system were built on the runtime, so they must go before the base
  // class tears it down.
  void TearDown() override {
    player.reset();
    events.reset();
    EngineTest::TearDown();
    Platform::Screen::ResetForTests();
  }
  std::unique_ptr<App::InputScriptPlayer> player;
  std::unique_ptr<Platform::EventSystem> events;
};

TEST_F(InputScriptPlay, EventsReachTheButtonInTheFrameTheirTimeComes) {
  using namespace Platform;
  Canvas& canvas = UIFactory::CreateCanvas("Canvas");
  // Centre (270, 480) px, 100 x 50 px on the 540 x 960 screen.
  Button& button = UIFactory::CreateButton("Button", canvas.transform(),
                                           UILayout::At({0.5f, 0.5f}, {0, 0}, {200, 100}), "Go");
  // Holds the frame number of each click, so the test can check when a click came and not just
  // that it did.
  std::vector<uint64_t> clicks;
  button.onClick.AddListener([&] { clicks.push_back(Time::frameCount()); });
  std::string error;
  // Frames are 1/60 s apart: frame n runs at game time n/60 (frame 1 at 1/60).
  auto script = ParseInputScript(
      "# a tap in pixels, a tap in fractions, and a press dragged away (no click)\n"
      "0.1 down 0 270 480\n"
      "0.1 up 0 270 480 px\n"
      "0.5 down 3 0.5 0.5 screen\r\n"
      "0.55 up 3 0.52 0.49 screen\n"
      "1.0 down 0 270 480\n"
      "1.0 move 0 20 20\n"
      "1.1 up 0 20 20\n",
      "taps.txt", &error);
  // Stops here on a parse error, because the next line takes the script out of the result.
  ASSERT_TRUE(script) << error;
  player = std::make_unique<App::InputScriptPlayer>(runtime(), std::move(*script));
  events = std::make_unique<EventSystem>(runtime());
  // Frame 5 runs at 5/60 = 0.083 s, before the first event is due.
  Frame(5);
  EXPECT_TRUE(clicks.empty());
  Frame(1);  // t = 0.1
  // The press and the release both have the time 0.1, so both are handled in frame 6 and still
  // make a click.
  EXPECT_EQ(clicks, std::vector<uint64_t>{6});
  // This leads to frame 96, at 1.6 s, past the last event at 1.1 s. The second tap lets go at 0.52
  // of 540, about 281 px across, still inside the button. The third press ends at (20, 20),
  // outside it, and adds no click.
  Frame(90);
  EXPECT_EQ(clicks, (std::vector<uint64_t>{6, 33}));  // 0.55 s is due in frame 33
  EXPECT_TRUE(player->finished());
}

}  // namespace
