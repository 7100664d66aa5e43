// AssetSource: where the asset database reads files from (a folder on disk, or memory for
// tests and fuzzing). Paths are normalized asset paths (see AssetPath.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Platform {

class AssetSource {
 public:
  virtual ~AssetSource() = default;
  // The file's text, or none with what was found instead in `found` ("no such file").
  virtual std::optional<std::string> Read(const std::string& path, std::string& found) const = 0;
  // Every file under `folder` ("" for all), recursively, sorted.
  virtual std::vector<std::string> List(const std::string& folder) const = 0;
  // False, with what was found, when the path leads outside the assets folder (a link).
  virtual bool StaysInside(const std::string& path, std::string& found) const = 0;
};

}  // namespace Platform
