// Start-up of `volleyrun --offscreen --frames 1` to its first presented frame: the
// process's own figure (from its log line) split into SDL's window and GL context and
// everything else, and the wall time of the whole process (exec to exit) beside it.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Each iteration spawns the program with its stderr on a pipe, reads that log to the end, reaps
// the child and picks two durations out of one log line. The sums become per-run averages after
// the loop, while the iteration time itself covers the whole process.
extern char** environ;

namespace {

void BM_StartToFirstPresentedFrame(benchmark::State& state) {
  const char* exe = VOLLEYRUN_PATH;
  char offscreen[] = "--offscreen", frames[] = "--frames", one[] = "1", settings[] = "--settings",
       path[] = "/tmp/volleyrun-bench-window-startup.sqlite";
  char* argv[] = {const_cast<char*>(exe), offscreen, frames, one, settings, path, nullptr};
  double presented = 0, sdl = 0;
  int runs = 0;
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) {
      state.SkipWithError("no pipe");
      break;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 01, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, exe, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its copy of the write end, or the read loop below would never see end
    // of file.
    close(fds[1]);
    if (spawned != 0) {
      close(fds[0]);
      state.SkipWithError("could not start volleyrun");
      break;
    }
    std::string log;
    char buffer[4096];
    // The pipe is drained before waitpid, because a child blocked on a full pipe would never exit.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof(buffer))) > 0;)
      log.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError(("volleyrun failed: " + log).c_str());
      break;
    }
    double p = 0, q = 0;
    const char* line = std::strstr(log.c_str(), "First frame presented ");
    // A run counts towards the averages when both numbers parse; 120 and 80 would add 40 ms of own
    // start-up.
    if (line &&
        std::sscanf(
            line,
            "First frame presented %lf ms after start; SDL's window and GL context took %lf ms", &p,
            &q) == 2) {
      presented += p, sdl += q, ++runs;
    }
  }
  if (runs > 0) {
    state.counters["first_present_ms"] = presented / runs;
    state.counters["sdl_window_context_ms"] = sdl / runs;
    state.counters["own_startup_ms"] = (presented - sdl) / runs;
  }
}
// The work happens in a child process, so wall time, not this process's CPU time, has to drive the
// iteration count.
BENCHMARK(BM_StartToFirstPresentedFrame)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
