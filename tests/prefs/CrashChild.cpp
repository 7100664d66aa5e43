// The program the crash tests start and kill: it opens a store, writes and saves three
// bursts, and raises SIGKILL on itself at the point named on its command line.
#include <csignal>
#include <cstdio>
#include <string>

#include "platform/prefs/SqliteSettingsStore.h"
#include "tests/prefs/CrashScenario.h"

namespace {

// Points in the order the program reaches them; "none" runs to the end.
const char* const kPoints[] = {
    "mid-first-burst",           "mid-burst", "before-save", "mid-save", "after-save",
    "mid-save-after-delete-all", "none"};

}  // namespace

int main(int argc, char** argv) {
  bool known = false;
  if (argc == 3)
    for (const char* point : kPoints) known = known || argv[2] == std::string(point);
  if (!known) {
    std::fprintf(stderr, "usage: %s STORE-PATH KILL-POINT\n", argv[0]);
    return 64;
  }
  const std::string point = argv[2];
  auto killAt = [&](const char* name) {
    if (point == name) std::raise(SIGKILL);
  };
  auto killMidway = [&](const char* name) {
    return [&, name](size_t n) {
      if (n == static_cast<size_t>(CrashScenario::kKeys / 2)) killAt(name);
    };
  };

  auto store = Platform::SqliteSettingsStore::Open(argv[1]);
  if (!store) return 2;

  CrashScenario::WriteBurst(*store, 1, killMidway("mid-first-burst"));
  if (!store->Save()) return 3;

  CrashScenario::WriteBurst(*store, 2, killMidway("mid-burst"));
  killAt("before-save");
  store->SetSaveStepHookForTests(killMidway("mid-save"));
  if (!store->Save()) return 3;
  killAt("after-save");

  CrashScenario::WriteBurst(*store, 3);
  // The first statement of this save empties the table; a kill right after it must
  // still leave burst 2's contents.
  store->SetSaveStepHookForTests([&](size_t n) {
    if (n == 1) killAt("mid-save-after-delete-all");
  });
  if (!store->Save()) return 3;
  return 0;
}
