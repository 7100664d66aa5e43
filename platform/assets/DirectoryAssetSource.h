// Reads assets from a folder on disk; links that lead out of the folder are refused.
#pragma once

#include <filesystem>

#include "platform/assets/AssetSource.h"

namespace Platform {

class DirectoryAssetSource final : public AssetSource {
 public:
  explicit DirectoryAssetSource(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }
  std::optional<std::string> Read(const std::string& path, std::string& found) const override;
  std::vector<std::string> List(const std::string& folder) const override;
  // False, with what is there in `found`, when a listed entry is not a file that can be
  // read (a FIFO, a link that leads nowhere); nothing is opened or read.
  bool Readable(const std::string& path, std::string& found) const;
  bool StaysInside(const std::string& path, std::string& found) const override;

 private:
  std::filesystem::path root_;
  std::filesystem::path canonicalRoot_;
};

}  // namespace Platform
