// Bounded whole-file reads: what is read, and what is refused without waiting.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app/WholeFile.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a scratch folder and checks ReadWholeFile against real files, with the exact
// reason for every refusal. Write puts bytes on disk and returns the path to read; the destructor
// removes the folder with all that a test left in it.
class WholeFileTest : public ::testing::Test {
 protected:
  WholeFileTest() { fs::create_directories(dir_); }
  // The overload with an error code keeps a failed removal from throwing out of a destructor.
  ~WholeFileTest() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    // The temporary stream closes at the end of the statement, so the bytes are written before the
    // path is used.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // Initialized before the constructor body creates it. Process id and test name keep tests that
  // run at the same time apart.
  fs::path dir_ = fs::path(::testing::TempDir()) /
                  ("vr-wholefile-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(WholeFileTest, ReadsARegularFileUpToTheCapAndRefusesOneByteMore) {
  struct Case {
    const char* name;
    std::string bytes;
    bool read;
  };
  // The binary row passes its length, 5, because a plain literal would stop at the zero byte.
  const Case cases[] = {
      {"empty", "", true},
      {"binary", std::string("a\0b\r\n", 5), true},
      {"at-the-cap", std::string(1024, 'x'), true},
      {"past-the-cap", std::string(1025, 'x'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string reason;
    auto bytes = Platform::ReadWholeFile(Write(c.name, c.bytes), 1024, &reason);
    EXPECT_EQ(bytes.has_value(), c.read);
    if (c.read) {
      EXPECT_EQ(bytes, c.bytes);
    } else {
      EXPECT_EQ(reason, "it is larger than 1 KiB");
    }
  }
}

TEST_F(WholeFileTest, RefusesWhatIsNotARegularFileWithoutWaiting) {
  struct Case {
    std::string path;
    const char* reason;
  };
  std::vector<Case> cases = {
      {dir_.string(), "it is a directory, not a file"},
      {"/dev/zero", "it is not a regular file (a pipe, a device or a socket)"},
      {(dir_ / "missing").string(), "there is no such file"},
  };
#if !defined(__EMSCRIPTEN__)
  // The browser build's memory file system has no pipes: its mkfifo makes a plain file.
  const std::string fifo = (dir_ / "fifo").string();
  // Opening a pipe for reading normally blocks until a writer comes, so a plain open would hang
  // the test here.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  cases.push_back({fifo, "it is not a regular file (a pipe, a device or a socket)"});  // no writer: no wait
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string reason;
    EXPECT_FALSE(Platform::ReadWholeFile(c.path, 1 << 20, &reason));
    EXPECT_EQ(reason, c.reason);
  }
}

}  // namespace
