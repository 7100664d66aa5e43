// Swapping one level template of 2,000 objects for another through the template loader
// (goal: at most 2 ms): the load routine with both events, and the frame whose end removes
// the previous level.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/EventBus/EventBusConfigModule.h"
#include "levels/Databases/TemplateLevelDatabase.h"
#include "levels/LevelManagementTypes.h"
#include "levels/LevelServiceLocator.h"
#include "levels/Loaders/TemplateLevelLoader.h"
#include "levels/ProgressionManager.h"
#include "platform/app/Log.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/CloneRemap.h"
#include "platform/assets/MemoryAssetSource.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/MemorySettingsStore.h"
#include "platform/prefs/Settings.h"

namespace {

namespace LM = Talvo::Hestor::Common::LevelManagement;

// A level of `count` objects: a root, groups of 40 under it, posed along a track.
std::string LevelFile(int count) {
  // The root has no leading comma and each later object brings its own, so the end of the list
  // needs no special case.
  std::string out = "{\"objects\": [\n{\"id\": 1, \"name\": \"Level\"}";
  int group = 1;
  for (int id = 2; id <= count; ++id) {
    // A group starts at ids 2, 42, 82 and so on. Ids 3 to 41 hang under 2, then 42 goes under the
    // root and becomes the parent of 43. For 2,000 objects that makes 50 groups, the last starting
    // at 1962 with 38 children. A parent is written before its children.
    const bool isGroup = (id - 2) % 40 == 0;
    const int parent = isGroup ? 1 : group;
    if (isGroup) group = id;
    out += ",\n{\"id\": " + std::to_string(id) + ", \"name\": \"Piece " + std::to_string(id) +
           "\", \"parent\": " + std::to_string(parent) + ", \"position\": [" +
           std::to_string(id % 5) + ", 0, " + std::to_string(id) + "]}";
  }
  return out + "\n]}\n";
}

void BM_SwapLevelTemplates2000(benchmark::State& state) {
  Platform::Log::SetConsoleEnabled(false);
  Platform::Settings::Install(std::make_unique<Platform::MemorySettingsStore>());
  Platform::Runtime runtime;
  Platform::InstallCloneRemap(runtime);
  LM::RegisterLevelManagementTypes();

  auto files = std::make_unique<Platform::MemoryAssetSource>();
  files->Add("levels/a.template.json", LevelFile(2000));
  files->Add("levels/b.template.json", LevelFile(2000));
  files->Add("modules/db.asset.json",
             R"({"type": "TemplateLevelDatabase", "Levels": [
                   {"template": {"asset": "levels/a.template.json"}},
                   {"template": {"asset": "levels/b.template.json"}}]})");
  files->Add("modules/loader.asset.json",
             R"({"type": "TemplateLevelLoader", "LevelLoadMethodAfterCompletion": "Linear"})");
  // The source moves into the database here, so files is null afterwards and each Add has to come
  // before.
  Platform::AssetDatabase db(std::move(files));

  Talvo::Hestor::Common::EventBus::EventBusConfigModule config;
  LM::LevelServiceLocator locator;
  auto* database = db.Load<LM::Databases::TemplateLevelDatabase>("modules/db.asset.json");
  auto* loader = db.Load<LM::Loaders::TemplateLevelLoader>("modules/loader.asset.json");
  LM::ProgressionManager progression;
  if (!database || !loader) {
    state.SkipWithError("the level modules did not load");
    return;
  }
  std::vector<Talvo::Hestor::Common::ModuleManagement::Module*> modules = {
      &config, &locator, database, loader, &progression};
  for (auto* m : modules) m->Bootstrap();
  // A separate loop, so that all modules have finished their first pass before one starts its
  // second.
  for (auto* m : modules) m->BootstrapSecondPass();
  // The first level loads untimed, so the first measured swap already has a level to replace.
  loader->LoadFirstLevel();
  runtime.TickFixed();

  for (auto _ : state) {
    loader->LoadNextLevel();
    // This tick is part of the measured work: the previous level goes at the end of the frame, so
    // without it levels would pile up.
    runtime.TickFixed();
  }
  state.counters["objects"] = 2000;
  // The bound is 6,100 live objects however many swaps ran. Keeping the old level on each swap
  // would break it by the fourth level, at 8,000.
  if (Platform::Object::LiveCount() > 3 * 2000 + 100)
    state.SkipWithError("levels were not removed");
}
BENCHMARK(BM_SwapLevelTemplates2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
