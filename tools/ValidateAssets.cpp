// validate-assets: loads every data file under an assets folder the way the game does and
// reports every error; exits 1 when there is any, 2 when it cannot run.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>

#include "platform/app/Log.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/engine/Runtime.h"
#include "tools/AssetTypes.h"
#include "tools/TypeTable.h"

namespace {

int Run(const std::filesystem::path& root) {
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) {
    std::fprintf(stderr, "Failed to check '%s': it is not a folder.\n", root.string().c_str());
    return 2;
  }
  // Errors are printed once each below; the log would repeat them.
  Platform::Log::SetConsoleEnabled(false);
  Platform::Runtime runtime;
  Tools::RegisterAssetTypes();
  Platform::AssetDatabase assets(root);
  // The checks across files look at everything before they report.
  assets.SetDeferredChecks(true);
  size_t checked = assets.CheckEverything();
  assets.ReportChecks();

  std::set<std::string> printed;
  for (const Platform::LoadError& error : assets.errors()) {
    std::string line = error.Message();
    if (printed.insert(line).second) std::fprintf(stderr, "%s\n", line.c_str());
  }
  std::set<std::string> warned;
  for (const Platform::LoadError& warning : assets.warnings()) {
    std::string line = Platform::WarningMessage(warning);
    if (warned.insert(line).second) std::fprintf(stderr, "warning: %s\n", line.c_str());
  }
  std::printf("validate-assets: %zu data file%s under '%s', %zu error%s, %zu warning%s.\n",
              checked, checked == 1 ? "" : "s", root.string().c_str(), printed.size(),
              printed.size() == 1 ? "" : "s", warned.size(), warned.size() == 1 ? "" : "s");
  return printed.empty() ? 0 : 1;
}

int ListTypes() {
  Platform::Log::SetConsoleEnabled(false);
  Platform::Runtime runtime;
  Tools::RegisterAssetTypes();
  std::fputs(Tools::ListTypes().c_str(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--list-types") {
    try {
      return ListTypes();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "Failed to list the types: %s.\n", e.what());
      return 2;
    }
  }
  if (argc != 2 || std::string(argv[1]) == "--help" || std::string(argv[1]).rfind("--", 0) == 0) {
    std::fprintf(stderr,
                 "usage: validate-assets ASSETS_FOLDER\n"
                 "       validate-assets --list-types   (the fields of every type data may name)\n");
    return 2;
  }
  try {
    return Run(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Failed to check '%s': %s.\n", argv[1], e.what());
    return 2;
  }
}
