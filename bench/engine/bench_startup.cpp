// Process start to the first headless frame: spawns `volleyrun --headless --frames 1`
// and waits for it, so the figure includes exec, static start-up, one frame and exit.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace {

void BM_StartToFirstHeadlessFrame(benchmark::State& state) {
  const char* exe = VOLLEYRUN_PATH;
  char headless[] = "--headless", frames[] = "--frames", one[] = "1", settings[] = "--settings",
       path[] = "/tmp/volleyrun-bench-startup.sqlite";
  char* argv[] = {const_cast<char*>(exe), headless, frames, one, settings, path, nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 01, 0);  // O_WRONLY
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 01, 0);
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, exe, &actions, nullptr, argv, environ) != 0) {
      state.SkipWithError("could not start volleyrun");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("volleyrun failed");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK(BM_StartToFirstHeadlessFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
