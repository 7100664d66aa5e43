// In-memory files.
#include "platform/assets/MemoryAssetSource.h"

#include <vector>

namespace Platform {

// Looks files up by exact path in an ordered map and returns copies of their text.
std::optional<std::string> MemoryAssetSource::Read(const std::string& path,
                                                   std::string& found) const {
  auto it = files_.find(path);
  if (it == files_.end()) {
    found = "nothing there";
    return std::nullopt;
  }
  return it->second;
}

std::vector<std::string> MemoryAssetSource::List(const std::string& folder) const {
  std::vector<std::string> out;
  // The slash keeps folder "a" from matching "ab/x"; an empty folder gives an empty prefix, which
  // matches every path.
  std::string prefix = folder.empty() ? "" : folder + "/";
  for (const auto& [path, text] : files_)
    if (path.compare(0, prefix.size(), prefix) == 0) out.push_back(path);
  return out;
}

}  // namespace Platform
