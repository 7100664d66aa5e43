// The validator's run; the start-up half runs the game's own code, never a copy of its
// rules, so that data the validator passes also starts.
#include "tools/AssetCheck.h"

#include <memory>
#include <set>

#include "core/ModuleManagement/Bootstrapper.h"
#include "core/Utility/BuiltInResources.h"
#include "platform/app/Log.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/MemorySettingsStore.h"
#include "platform/prefs/Settings.h"
#include "tools/AssetTypes.h"

namespace Tools {
namespace {

void AddOnce(std::vector<std::string>& lines, std::set<std::string>& seen, std::string line) {
  if (seen.insert(line).second) lines.push_back(std::move(line));
}

}  // namespace

AssetCheckResult CheckAssets(const std::filesystem::path& root) {
  using namespace Platform;
  AssetCheckResult result;
  std::set<std::string> seenErrors, seenWarnings;
  // What start-up logs is collected here; the load errors come from the database itself.
  auto capture = std::make_shared<CapturingSink>();
  Log::AddSink(capture);
  Settings::Install(std::make_unique<MemorySettingsStore>());
  {
    Runtime runtime;
    RegisterAssetTypes();
    AssetDatabase assets(root);
    // The checks across files look at everything before they report.
    assets.SetDeferredChecks(true);
    result.filesChecked = assets.CheckEverything();
    assets.ReportChecks();
    for (const LoadError& e : assets.errors()) AddOnce(result.errors, seenErrors, e.Message());
    for (const LoadError& w : assets.warnings())
      AddOnce(result.warnings, seenWarnings, WarningMessage(w));

    // Start-up looks up its resources there; say where, before what start-up says.
    std::error_code ec;
    if (!std::filesystem::is_directory(root / "resources", ec)) {
      AddOnce(result.errors, seenErrors,
              LoadError{"resources/", "",
                        "expected the folder of the built-in resources, found "
                        "nothing there"}
                  .Message());
    }
    // The game's start-up, as the game runs it before its first scene.
    capture->Clear();
    Talvo::Hestor::Common::ModuleManagement::Bootstrapper::RunStartupEntry(assets);
    for (const LogEntry& entry : capture->Entries()) {
      if (entry.level == LogLevel::Error) AddOnce(result.errors, seenErrors, entry.message);
    }
    Talvo::Hestor::Common::Utility::BuiltInResources::Install(nullptr);
  }
  Log::RemoveSink(capture.get());
  return result;
}

}  // namespace Tools
