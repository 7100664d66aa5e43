// validate-assets: loads every data file under an assets folder the way the game does and
// reports every error, then runs the game's start-up on them; exits 1 when there is any,
// 2 when it cannot run.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "platform/app/Log.h"
#include "platform/engine/Runtime.h"
#include "tools/AssetCheck.h"
#include "tools/AssetTypes.h"
#include "tools/SchemaWriter.h"
#include "tools/TypeTable.h"

namespace {

// Returns the process exit code. Warnings are printed and counted but never change it: 0 errors
// with 3 warnings still returns 0.
int Run(const std::filesystem::path& root) {
  std::error_code ec;
  // With `ec` passed, a missing or unreadable path gives false instead of throwing, so it ends in
  // the message below.
  if (!std::filesystem::is_directory(root, ec)) {
    std::fprintf(stderr, "Failed to check '%s': it is not a folder.\n", root.string().c_str());
    return 2;
  }
  // Errors are printed once each below; the log would repeat them.
  Platform::Log::SetConsoleEnabled(false);
  const Tools::AssetCheckResult result = Tools::CheckAssets(root);
  for (const std::string& line : result.errors) std::fprintf(stderr, "%s\n", line.c_str());
  for (const std::string& line : result.warnings)
    std::fprintf(stderr, "warning: %s\n", line.c_str());
  const size_t checked = result.filesChecked, errors = result.errors.size(),
               warnings = result.warnings.size();
  std::printf("validate-assets: %zu data file%s under '%s', %zu error%s, %zu warning%s.\n", checked,
              checked == 1 ? "" : "s", root.string().c_str(), errors, errors == 1 ? "" : "s",
              warnings, warnings == 1 ? "" : "s");
  return errors == 0 ? 0 : 1;
}

int ListTypes(bool markdownBlocks) {
  Platform::Log::SetConsoleEnabled(false);
  // The runtime must exist before the types are registered and stay alive while they are listed,
  // so it is a local of this function.
  Platform::Runtime runtime;
  Tools::RegisterAssetTypes();
  // The temporary string lives until the end of this statement, so c_str() stays valid while fputs
  // reads it.
  std::fputs((markdownBlocks ? Tools::TypeDocBlocks() : Tools::ListTypes()).c_str(), stdout);
  return 0;
}

int Schemas(const std::filesystem::path& folder) {
  Platform::Log::SetConsoleEnabled(false);
  Platform::Runtime runtime;
  Tools::RegisterAssetTypes();
  std::string error;
  // WriteSchemas() writes what MakeSchemas() returns, which needs a current runtime and covers
  // only types registered by then; hence the order above.
  if (!Tools::WriteSchemas(folder, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  std::printf("validate-assets: schemas written to '%s'.\n", folder.string().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--schema") {
    try {
      return Schemas(argv[2]);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "Failed to write the schemas: %s.\n", e.what());
      return 2;
    }
  }
  // Looks only at the second argument, so the next condition still has to check that the first is
  // --list-types.
  const bool markdown = argc == 3 && std::string(argv[2]) == "--markdown";
  if ((argc == 2 || markdown) && std::string(argv[1]) == "--list-types") {
    try {
      return ListTypes(markdown);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "Failed to list the types: %s.\n", e.what());
      return 2;
    }
  }
  // The argc test comes first, so argv[1] is read only when it exists. rfind("--", 0) == 0 means
  // "starts with --": a mistyped option, or --schema without its folder, prints the usage instead
  // of being taken for an assets folder.
  if (argc != 2 || std::string(argv[1]) == "--help" || std::string(argv[1]).rfind("--", 0) == 0) {
    std::fprintf(
        stderr,
        "usage: validate-assets ASSETS_FOLDER\n"
        "       validate-assets --list-types   (the fields of every type data may name)\n"
        "       validate-assets --list-types --markdown   (the tables the docs carry)\n"
        "       validate-assets --schema DIR   (JSON Schemas of the data files, for editors)\n");
    return 2;
  }
  // An exception returns 2, keeping 1 for errors found in the data.
  try {
    return Run(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Failed to check '%s': %s.\n", argv[1], e.what());
    return 2;
  }
}
