// The validator's run: every data file loaded the way the game loads it, then the game's
// own start-up (the framework's start-up entry, which runs the modules' checks, the level
// database's among them) in a sandbox runtime with an in-memory settings store.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace Tools {

struct AssetCheckResult {
  size_t filesChecked = 0;
  std::vector<std::string> errors;    // each once, in the order found
  std::vector<std::string> warnings;  // likewise
};

// Registers the asset types first; the caller provides nothing but the folder.
AssetCheckResult CheckAssets(const std::filesystem::path& root);

}  // namespace Tools
