// Command-line parsing: accepted forms and the errors for bad ones.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using App::ParseCommandLine;

TEST(CommandLine, AcceptsTheDocumentedFlags) {
  auto r = ParseCommandLine({"--headless", "--frames", "120", "--seed", "-5", "--settings", "/tmp/s.sqlite"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 120u);
  EXPECT_EQ(r.options.seed, -5);
  EXPECT_EQ(r.options.settingsPath, "/tmp/s.sqlite");
  auto s = ParseCommandLine({"--headless", "--seconds", "2.5"});
  ASSERT_TRUE(s.ok());
  EXPECT_DOUBLE_EQ(*s.options.seconds, 2.5);
}

TEST(CommandLine, RejectsBadInputNamingIt) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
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
  };
  for (const auto& c : cases) {
    auto r = ParseCommandLine(c.args);
    EXPECT_EQ(r.error, c.error) << c.args[0];
  }
}
