// The settings store's costs: a burst of writes with one save, and a single read.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/SettingsStore.h"
#include "platform/prefs/SqliteSettingsStore.h"

namespace {

namespace fs = std::filesystem;

constexpr int kBurst = 10000;

// A folder of the system temp dir for one benchmark, removed when it ends.
class BenchDir {
 public:
  BenchDir()
      : path_(fs::temp_directory_path() / ("vr-bench-settings-" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~BenchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;

  std::string File(const char* name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

std::vector<std::string> Keys(int count) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i)
    keys.push_back("level" + std::to_string(i % 100) + ".key" + std::to_string(i));
  return keys;
}

// A mix of the three types, as a game's settings have.
void WriteBurst(Platform::SettingsStore& store, const std::vector<std::string>& keys, int round) {
  for (size_t i = 0; i < keys.size(); ++i) {
    int32_t value = round + static_cast<int32_t>(i);
    switch (i % 3) {
      case 0:
        store.SetInt(keys[i], value);
        break;
      case 1:
        store.SetFloat(keys[i], static_cast<float>(value) * 0.5f);
        break;
      default:
        store.SetString(keys[i], "value " + std::to_string(value));
        break;
    }
  }
}

// Arg 0: every save adds 10,000 new keys to an empty table; arg 1: every save
// overwrites the 10,000 keys already in the file.
void BM_TenThousandWritesThenSave(benchmark::State& state) {
  BenchDir dir;
  auto store = Platform::SqliteSettingsStore::Open(dir.File("settings.sqlite"));
  if (!store) {
    state.SkipWithError("the store did not open");
    return;
  }
  const bool overwrite = state.range(0) == 1;
  const auto keys = Keys(kBurst);
  int round = 0;
  WriteBurst(*store, keys, round);
  store->Save();
  for (auto _ : state) {
    if (!overwrite) {
      state.PauseTiming();
      store->DeleteAll();
      store->Save();
      state.ResumeTiming();
    }
    WriteBurst(*store, keys, ++round);
    if (!store->Save()) {
      state.SkipWithError("Save failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kBurst);
}
BENCHMARK(BM_TenThousandWritesThenSave)
    ->ArgName("overwrite")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_GetInt(benchmark::State& state) {
  BenchDir dir;
  auto store = Platform::SqliteSettingsStore::Open(dir.File("settings.sqlite"));
  if (!store) {
    state.SkipWithError("the store did not open");
    return;
  }
  const auto keys = Keys(1000);
  WriteBurst(*store, keys, 0);
  // Read through the interface, as game code does.
  const Platform::SettingsStore& settings = *store;
  const std::string key = keys[300];  // an int key
  for (auto _ : state) benchmark::DoNotOptimize(settings.GetInt(key, -1));
}
BENCHMARK(BM_GetInt)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
