// Log fan-out: exact texts reach every sink, counts per level, removal.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/LogCapture.h"

using Platform::Log;
using Platform::LogLevel;

// Sends messages through the global Log and compares what its sinks received. A sink added by hand
// has to be removed again, since Log outlives the test that added it.
TEST(Log, EverySinkGetsTheExactLine) {
  Testing::LogCapture capture;
  auto second = std::make_shared<Platform::CapturingSink>();
  Log::AddSink(second);
  Log::Info("EventBus<LevelStartEvent>: Emitting to 2 listeners\n");
  Log::Warning("w");
  Log::Error("e");
  EXPECT_TRUE(capture->Contains(LogLevel::Info, "EventBus<LevelStartEvent>: Emitting to 2 listeners\n"));
  EXPECT_EQ(second->Entries().size(), 3u);
  EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
  Log::RemoveSink(second.get());
  Log::Info("after");
  // The message sent after the removal reaches only the first sink, so the counts part: 3 entries
  // here, 4 there.
  EXPECT_EQ(second->Entries().size(), 3u);
  EXPECT_EQ(capture->Entries().size(), 4u);
}

TEST(Log, FileSinkAppendsLines) {
  Testing::LogCapture capture;
  std::string path = ::testing::TempDir() + "/vr_log_test.txt";
  // The path is the same on every run, so lines from an earlier one would otherwise end up in the
  // comparison.
  std::remove(path.c_str());
  auto file = std::make_shared<Platform::FileSink>(path);
  ASSERT_TRUE(file->IsOpen());
  Log::AddSink(file);
  Log::Warning("disk is fine");
  // A block that ends its own last line is written without an empty line after it.
  Log::Info("EventBus<CollapseEvent>: Emitting to 0 listeners\nname: tower\n");
  Log::Info("last");
  Log::RemoveSink(file.get());
  // `file` still holds the sink here, so the lines must reach the disk without waiting for its
  // destructor.
  std::ifstream in(path);
  std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written,
            "warning: disk is fine\n"
            "info: EventBus<CollapseEvent>: Emitting to 0 listeners\nname: tower\n"
            "info: last\n");
}
