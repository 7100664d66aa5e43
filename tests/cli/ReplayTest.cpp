// Recordings: every event kind survives the file exactly, and a file from another build or
// with a bad line is refused with its file and line.
#include "app/Replay.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/InputScript.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/Runtime.h"
#include "platform/ui/EventSystem.h"
#include "tests/support/EngineFixture.h"

namespace {

using App::ParseRecording;
using Platform::InputEvent;

const std::string kHead = "volleyrun-record 1\nversion 1.2.3\nseed 7\nscreen 540 960\n";

TEST(ReplayFileTest, BadFilesAreRefusedNamingTheLine) {
  struct Case {
    // Only labels the case in a failure trace. The file name in the errors comes from the argument
    // to ParseRecording.
    const char* name;
    std::string text;
    std::string error;
  };
  const std::string at = "Failed to read the recording 'r.txt': ";
  const std::vector<Case> cases = {
      {"not a recording", "hello\n",
       at + "line 1: expected \"volleyrun-record 1\", found \"hello\"."},
      {"another version", "volleyrun-record 1\nversion 1.2.4\nseed 7\nend 1 0000000000000001\n",
       at + "line 2: recorded by version \"1.2.4\", this is version \"1.2.3\"; replay it with that "
            "build."},
      {"a bad seed", "volleyrun-record 1\nversion 1.2.3\nseed x\n",
       at + "line 3: expected \"seed N\" with a 32-bit integer, found \"seed x\"."},
      {"an unknown event", kHead + "5 jump 0 1 2\n",
       at + "line 5: expected down, move, up, cancel, key-down, key-up or text, found \"jump\"."},
      {"a missing coordinate", kHead + "5 down 0 1\n",
       at + "line 5: expected \"FRAME down ID X Y\", found \"5 down 0 1\"."},
      {"frames going back", kHead + "5 down 0 1 2\n4 up 0 1 2\n",
       at + "line 6: frame 4 is earlier than the line before (frame 5)."},
      {"an unknown key", kHead + "5 key-down f13\n",
       at + "line 5: expected \"FRAME key-down KEY\" with a key name, found \"5 key-down f13\"."},
      {"a short hash", kHead + "hash 5 abc\n",
       at + "line 5: expected \"hash FRAME HASH\" with 16 hex digits, found \"hash 5 abc\"."},
      {"cut short", kHead + "5 down 0 1 2\n",
       at + "line 5: expected the end line, found the end of the file (the recording was cut "
            "short)."},
      {"an end past its hash lines",
       kHead + "hash 10 0000000000000001\nhash 20 0000000000000002\nend 1000000 0000000000000003\n",
       at + "line 7: the end frame 1000000 is past what its hash lines allow (the last at frame "
            "20, at most 10 frames apart)."},
      {"an end past any run", kHead + "end 18446744073709551615 0000000000000003\n",
       at + "line 5: the end frame 18446744073709551615 is past the longest run a recording "
            "holds (10000000 frames)."},
  };
  // Each message is compared whole, so a change of wording in the parser has to be made here as
  // well.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared inside the loop, so a message left by the previous case cannot stand in for one the
    // parser failed to write.
    std::string error;
    EXPECT_FALSE(ParseRecording(c.text, "r.txt", "1.2.3", &error));
    EXPECT_EQ(error, c.error);
  }
  // An end a hash interval past the last hash line is how a --hash-every run ends.
  std::string error;
  // Frame 17 is 7 past the hash at frame 10 and passes, while the refused end 1000000 above lies
  // 999980 past its last hash at frame 20.
  EXPECT_TRUE(ParseRecording(kHead + "hash 10 0000000000000001\nend 17 0000000000000002\n",
                             "r.txt", "1.2.3", &error))
      << error;
}

// --input and --replay read only regular files, and refuse the rest at once, naming them.
TEST(InputFilesTest, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
  // The process id keeps test processes that run at the same time out of each other's directory.
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                    ("vr-input-files-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string fifo = (dir / "fifo").string();
  // Nothing ever writes to this fifo, so an ordinary blocking open for reading would hang the
  // test. The loaders have to find out what the path is before they wait on it. /dev/zero is the
  // opposite case: it opens at once, but reading it to the end would never finish.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::pair<std::string, std::string> cases[] = {
      {dir.string(), "it is a directory, not a file"},
      {fifo, "it is not a regular file (a pipe, a device or a socket)"},
      {"/dev/zero", "it is not a regular file (a pipe, a device or a socket)"},
  };
  for (const auto& [path, reason] : cases) {
    SCOPED_TRACE(path);
    std::string error;
    EXPECT_FALSE(App::LoadRecording(path, "1.2.3", &error));
    EXPECT_EQ(error, "Failed to read the recording '" + path + "': " + reason + ".");
    EXPECT_FALSE(App::LoadInputScript(path, &error));
    EXPECT_EQ(error, "Failed to read the input script '" + path + "': " + reason + ".");
  }
  std::filesystem::remove_all(dir);
}

class ReplayRoundTripTest : public Testing::EngineTest {};

// What the event system delivered in the recorded run is what a replay feeds it, at the
// same frames, whatever the event.
TEST_F(ReplayRoundTripTest, EveryEventComesBackAtItsFrame) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "vr-replay-roundtrip.txt").string();
  // Must stay sorted by frame, because the loop below walks it with one cursor. Values such as
  // 0.1f and 959.9f have no exact binary form, so they come back equal only if the file keeps
  // enough digits. Frames 2, 5 and 6 hold two events each, which checks the order within a frame,
  // and the text holds a space and a non-ASCII character.
  const std::vector<std::pair<uint64_t, InputEvent>> sent = {
      {2, InputEvent::Down(0, {12.5f, 300.0625f})},
      {2, InputEvent::Down(1, {0.1f, 959.9f})},
      {3, InputEvent::Move(0, {100.333336f, 7})},
      {4, InputEvent::Cancel(1)},
      {5, InputEvent::Up(0, {100.333336f, 7})},
      {5, InputEvent::KeyPress(Platform::Key::Space)},
      {6, InputEvent::KeyRelease(Platform::Key::Space)},
      {6, InputEvent::TextInput("é 1")},
  };
  std::vector<std::pair<uint64_t, InputEvent>> delivered;
  {
    // The recorder and the event system live in this block only, so both are gone before the file
    // is read back.
    Platform::EventSystem events(runtime());
    std::string error;
    auto recorder = App::InputRecorder::Open(path, "1.2.3", 7, 540, 960, &error);
    ASSERT_TRUE(recorder) << error;
    // Attached before the first tick, so that no delivered event is missed.
    recorder->Attach(events, runtime());
    size_t next = 0;
    for (uint64_t frame = 1; frame <= 7; ++frame) {
      // The cursor carries over from frame to frame: frame 2 takes entries 0 and 1, frame 3 entry
      // 2, and frames 1 and 7 take none. Events are queued before the tick, so they are delivered
      // in that same frame.
      for (; next < sent.size() && sent[next].first == frame; ++next)
        events.Enqueue(sent[next].second);
      runtime().TickFixed();
      recorder->Hash(runtime().time().frameCount, runtime().time().frameCount * 3);
    }
    // Without the end line the file would be refused as cut short. The final hash follows the same
    // rule, 7 * 3 = 21.
    ASSERT_TRUE(recorder->End(7, 21, &error)) << error;
  }
  std::string error;
  std::optional<App::Recording> recording = App::LoadRecording(path, "1.2.3", &error);
  ASSERT_TRUE(recording) << error;
  EXPECT_EQ(recording->seed, 7);
  // Fatal on a mismatch, because the loop indexes the loaded events by the positions in sent.
  ASSERT_EQ(recording->events.size(), sent.size());
  for (size_t i = 0; i < sent.size(); ++i) {
    SCOPED_TRACE(i);
    const InputEvent& a = sent[i].second;
    const InputEvent& b = recording->events[i].event;
    EXPECT_EQ(recording->events[i].frame, sent[i].first)
        << "delivered in the frame it was queued for";
    // Every field is compared whatever the kind, so a field that a kind does not use must come
    // back with the value the factory function gave it.
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.pointerId, b.pointerId);
    EXPECT_EQ(a.position.x, b.position.x) << "positions come back to the bit";
    EXPECT_EQ(a.position.y, b.position.y);
    EXPECT_EQ(a.key, b.key);
    EXPECT_EQ(a.text, b.text);
  }
  // A replay flags the first hash that differs and names the frame.
  App::ReplayPlayer player(runtime(), *recording);
  // 9 is what was recorded for frame 3. For frame 4 the recording has 12, hexadecimal c, so
  // passing 13, hexadecimal d, must fail and show both values as 16 digits.
  EXPECT_TRUE(player.CheckHash(3, 9, &error));
  EXPECT_FALSE(player.CheckHash(4, 13, &error));
  EXPECT_EQ(error, "Failed to replay '" + path +
                       "': the state hash after frame 4 is 000000000000000d, the recording has "
                       "000000000000000c (the runs diverge at this frame or before it).");
  std::remove(path.c_str());
}

}  // namespace
