// Assets held in memory, for tests, benchmarks and the fuzzer.
#pragma once

#include <map>
#include <string>

#include "platform/assets/AssetSource.h"

namespace Platform {

// Keeps whole files as strings in a map and serves them as an AssetSource; paths are used as
// given, and adding one again replaces its text.
class MemoryAssetSource final : public AssetSource {
 public:
  MemoryAssetSource() = default;
  explicit MemoryAssetSource(std::map<std::string, std::string> files) : files_(std::move(files)) {}

  void Add(std::string path, std::string text) { files_[std::move(path)] = std::move(text); }
  std::optional<std::string> Read(const std::string& path, std::string& found) const override;
  std::vector<std::string> List(const std::string& folder) const override;
  // No folder on disk is involved, so there is nothing to check.
  bool StaysInside(const std::string&, std::string&) const override { return true; }

 private:
  std::map<std::string, std::string> files_;
};

}  // namespace Platform
