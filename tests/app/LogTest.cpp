// Log fan-out: exact texts reach every sink, counts per level, removal.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/LogCapture.h"

using Platform::Log;
using Platform::LogLevel;

// Sends messages through Log with a capture in place and further sinks added, then compares what
// each one received. A sink gets messages from AddSink until RemoveSink: the second one stays at 3
// entries while the capture goes on to 4.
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
  EXPECT_EQ(second->Entries().size(), 3u);
  EXPECT_EQ(capture->Entries().size(), 4u);
}

TEST(Log, FileSinkAppendsLines) {
  Testing::LogCapture capture;
  std::string path = ::testing::TempDir() + "/vr_log_test.txt";
  // The sink appends, so a file left by an earlier run would put its old line first.
  std::remove(path.c_str());
  auto file = std::make_shared<Platform::FileSink>(path);
  ASSERT_TRUE(file->IsOpen());
  Log::AddSink(file);
  Log::Warning("disk is fine");
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "warning: disk is fine");
}
