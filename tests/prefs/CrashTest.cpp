// A process killed at any point of writing or saving leaves a file that opens cleanly
// with everything saved before the kill.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "platform/prefs/SqliteSettingsStore.h"
#include "tests/prefs/CrashScenario.h"
#include "tests/prefs/PrefsTestSupport.h"
#include "tests/support/LogCapture.h"

extern char** environ;

using Platform::LogLevel;
using namespace PrefsTest;

namespace {

struct KillPoint {
  const char* point;
  // Bursts saved before the kill, which must all be in the file afterwards.
  int savedBursts;
  bool killed;
};

void PrintTo(const KillPoint& c, std::ostream* out) {
  *out << c.point;
}

const KillPoint kKillPoints[] = {
    {"mid-first-burst", 0, true},
    {"mid-burst", 1, true},
    {"before-save", 1, true},
    {"mid-save", 1, true},
    {"after-save", 2, true},
    {"mid-save-after-delete-all", 2, true},
    // The same program run to its end, so the expectation itself is checked.
    {"none", 3, false},
};

// Runs the child to its end or its kill; returns the raw wait status.
int RunChild(const std::string& storePath, const char* point) {
  std::string program = VR_PREFS_CRASH_CHILD;
  std::string path = storePath;
  std::string killPoint = point;
  char* argv[] = {program.data(), path.data(), killPoint.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return status;
}

class CrashDurability : public ::testing::TestWithParam<KillPoint> {};

TEST_P(CrashDurability, StoreOpensWithEverythingSavedBeforeTheKill) {
  const KillPoint& c = GetParam();
  ScratchDir dir;
  std::string path = dir.File("settings.sqlite");

  int status = RunChild(path, c.point);
  if (c.killed) {
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child did not reach '" << c.point << "' (wait status " << status << ")";
  } else {
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
  }

  Testing::LogCapture log;
  auto store = Platform::SqliteSettingsStore::Open(path);
  ASSERT_TRUE(store);
  EXPECT_EQ(log->Count(LogLevel::Error), 0u);
  for (const auto& name : dir.Entries())
    EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name << " was moved aside";
  EXPECT_TRUE(SameContents(*store, *CrashScenario::After(c.savedBursts), CrashScenario::Keys()));
}

INSTANTIATE_TEST_SUITE_P(KillPoints, CrashDurability, ::testing::ValuesIn(kKillPoints),
                         [](const auto& info) {
                           std::string name = info.param.point;
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

}  // namespace
