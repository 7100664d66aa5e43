// Command-line parsing: accepted forms and the errors for bad ones.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using App::ParseCommandLine;

// Flags that exclude each other are spread over several calls, for example --frames and --seconds,
// or --headless and --offscreen. Each call starts from fresh options.
TEST(CommandLine, AcceptsTheDocumentedFlags) {
  // The -5 after --seed starts with a dash but is taken as the flag's value, not as another
  // option.
  auto r = ParseCommandLine({"--headless", "--frames", "120", "--seed", "-5", "--settings", "/tmp/s.sqlite"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 120u);
  EXPECT_EQ(r.options.seed, -5);
  EXPECT_EQ(r.options.settingsPath, "/tmp/s.sqlite");
  // Seconds may have a fraction, while --frames takes whole numbers only.
  auto s = ParseCommandLine({"--headless", "--seconds", "2.5"});
  ASSERT_TRUE(s.ok());
  // The star reads an optional value; the ok() check before it stops the test if parsing failed
  // and the value might not be set.
  EXPECT_DOUBLE_EQ(*s.options.seconds, 2.5);
  auto w = ParseCommandLine({"--offscreen", "--size", "720x1280", "--dpi", "326", "--demo",
                             "--screenshot", "out/last.png", "--screenshot-every", "0.5", "--out",
                             "shots", "--fps", "0"});
  ASSERT_TRUE(w.ok()) << w.error;
  // Zero is a real setting here, meaning unthrottled, and must not be taken for a missing value.
  EXPECT_EQ(w.options.fps, 0);
  // The --demo flag stands directly before --screenshot and takes no value, so the parser must not
  // swallow the word after it.
  EXPECT_TRUE(w.options.offscreen && w.options.demo);
  EXPECT_EQ(w.options.width, 720);
  EXPECT_EQ(w.options.height, 1280);
  EXPECT_FLOAT_EQ(*w.options.dpi, 326);
  EXPECT_EQ(w.options.screenshotPath, "out/last.png");
  EXPECT_DOUBLE_EQ(*w.options.screenshotEvery, 0.5);
  EXPECT_EQ(w.options.outDir, "shots");
  auto scene = ParseCommandLine({"--scene", "scenes/ops_demo.scene.json"});
  ASSERT_TRUE(scene.ok()) << scene.error;
  EXPECT_EQ(scene.options.scenePath, "scenes/ops_demo.scene.json");
  // A plain --autoplay steers, and --levels is accepted because --autoplay is there too, whichever
  // of them the parser needs first.
  auto bot = ParseCommandLine({"--autoplay", "--levels", "12", "--headless"});
  ASSERT_TRUE(bot.ok()) << bot.error;
  EXPECT_TRUE(bot.options.autoplay);
  EXPECT_EQ(bot.options.levels, 12);
  EXPECT_TRUE(bot.options.autoplaySteers);
  // This flag turns autoplay on by itself and steering off, so --levels goes with it without a
  // separate --autoplay.
  auto still = ParseCommandLine({"--autoplay-no-steer", "--levels", "12"});
  ASSERT_TRUE(still.ok()) << still.error;
  EXPECT_TRUE(still.options.autoplay);
  EXPECT_FALSE(still.options.autoplaySteers);
  EXPECT_EQ(still.options.levels, 12);
  // No arguments at all is valid input and leaves the default window of 540 x 960.
  auto d = ParseCommandLine({});
  EXPECT_EQ(d.options.width, 540);
  EXPECT_EQ(d.options.height, 960);
}

// Every case is a full argument list with the exact message it must give. A flag without its value
// is told what it needs, a bad value is quoted back with what was expected, and flags that do not
// go together are both named.
TEST(CommandLine, RejectsBadInputNamingIt) {
  // args needs at least one entry, since the check below prints args[0] to tell the cases apart.
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // Values sit at or just past a limit where there is one: 0 for --hash-every, --dpi and --levels,
  // -1 for --fps. 0x960 must be read as width 0 and height 960, not as a hexadecimal number, and
  // 99999999999 does not fit in 32 bits. Where a flag needs a partner, the partner is given, so
  // the value alone is at fault: --screenshot-every 0 comes with --out. The short -h is reported
  // under its long name.
  const Case cases[] = {
      {{"--fly"}, "unknown option '--fly'"},
      {{"--frames"}, "--frames needs a number of frames"},
      {{"--frames", "ten"}, "--frames expects a whole number of frames, got 'ten'"},
      {{"--frames", "-3"}, "--frames expects a whole number of frames, got '-3'"},
      {{"--seconds", "nan"}, "--seconds expects a non-negative number, got 'nan'"},
      {{"--seconds", "-1"}, "--seconds expects a non-negative number, got '-1'"},
      {{"--seed", "99999999999"}, "--seed expects a 32-bit integer, got '99999999999'"},
      {{"--settings"}, "--settings needs a file path"},
      {{"--frames", "1", "--seconds", "1"}, "--frames and --seconds cannot be combined"},
      {{"--hash-every"}, "--hash-every needs a number of frames"},
      {{"--hash-every", "0"}, "--hash-every expects a whole number of frames from 1 up, got '0'"},
      {{"--headless", "--offscreen"}, "--headless and --offscreen cannot be combined"},
      {{"--size"}, "--size needs a size such as 540x960"},
      {{"--size", "540"}, "--size expects WIDTHxHEIGHT in pixels from 1 to 16384, got '540'"},
      {{"--size", "0x960"}, "--size expects WIDTHxHEIGHT in pixels from 1 to 16384, got '0x960'"},
      {{"--size", "540x-9"}, "--size expects WIDTHxHEIGHT in pixels from 1 to 16384, got '540x-9'"},
      {{"--size", "99999x960"},
       "--size expects WIDTHxHEIGHT in pixels from 1 to 16384, got '99999x960'"},
      {{"--dpi"}, "--dpi needs a number of dots per inch"},
      {{"--fps", "-1"}, "--fps expects frames per second from 0 (unthrottled) to 10000, got '-1'"},
      {{"--fps", "sixty"},
       "--fps expects frames per second from 0 (unthrottled) to 10000, got 'sixty'"},
      {{"--dpi", "0"}, "--dpi expects a positive number of dots per inch, got '0'"},
      {{"--dpi", "wide"}, "--dpi expects a positive number of dots per inch, got 'wide'"},
      {{"--screenshot"}, "--screenshot needs a file path ending in .png"},
      {{"--screenshot", "shot.jpg"}, "--screenshot expects a path ending in .png, got 'shot.jpg'"},
      {{"--screenshot-every", "0", "--out", "d"},
       "--screenshot-every expects a positive number of seconds, got '0'"},
      {{"--screenshot-every"}, "--screenshot-every needs a number of seconds"},
      {{"--screenshot-every", "1"}, "--screenshot-every needs --out DIR"},
      {{"--out", "d"}, "--out only goes with --screenshot-every"},
      {{"--out"}, "--out needs a directory"},
      {{"--scene"}, "--scene needs a scene file path"},
      {{"--scene", "track.json"}, "--scene expects a path ending in .scene.json, got 'track.json'"},
      {{"--demo", "--scene", "a.scene.json"}, "--demo and --scene cannot be combined"},
      {{"--headless", "--screenshot", "a.png"},
       "screenshots need a renderer: use --offscreen instead of --headless"},
      {{"--autoplay", "--levels", "0"}, "--levels expects a whole number of levels from 1 to 1000, got '0'"},
      {{"--levels", "2"}, "--levels only goes with --autoplay"},
      {{"--autoplay", "--input", "a.txt"}, "--autoplay and --input cannot be combined"},
      // A flag given twice is a mistake, whichever of its spellings is used.
      {{"--frames", "1", "--frames", "2"}, "--frames was given twice; give it once"},
      {{"--headless", "--seed", "1", "--headless"}, "--headless was given twice; give it once"},
      {{"-h", "--help"}, "--help was given twice; give it once"},
  };
  for (const auto& c : cases) {
    auto r = ParseCommandLine(c.args);
    // Comparing the error text also covers acceptance: a list that was wrongly accepted would
    // carry no message and fail here.
    EXPECT_EQ(r.error, c.error) << c.args[0];
  }
}
