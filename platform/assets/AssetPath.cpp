// Asset path rules, shared by every loader and the validator.
#include "platform/assets/AssetPath.h"

#include <vector>

namespace Platform {

// Turns a written asset path into one spelling and reads kind, stem and folder from a path by text
// alone, never touching the disk. Normalizing refuses bad forms first, then splits at slashes and
// joins the parts that remain. The other functions do no cleaning, so they expect a path already
// normalized: "./build.json" would not be recognised as the build list.
std::optional<std::string> NormalizeAssetPath(std::string_view path, std::string& reason) {
  if (path.empty()) {
    reason = "an empty path";
    return std::nullopt;
  }
  // Needs the empty check above, since front() requires a character. A colon in second place
  // catches drive letters such as "C:".
  if (path.front() == '/' || (path.size() > 1 && path[1] == ':')) {
    reason = "an absolute path";
    return std::nullopt;
  }
  if (path.find('\\') != std::string_view::npos) {
    reason = "a path with backslashes";
    return std::nullopt;
  }
  if (path.find('\0') != std::string_view::npos) {
    reason = "a path with a NUL character";
    return std::nullopt;
  }
  std::vector<std::string_view> parts;
  size_t start = 0;
  // The bound includes size() so that the last part is taken too. For "a/" the second round starts
  // at 2, finds an empty part and drops it.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    std::string_view part = path.substr(start, slash - start);
    // Refused even where the result would stay inside, as in "a/../b.json"; nothing is resolved.
    if (part == "..") {
      reason = "a path that climbs out of the assets folder";
      return std::nullopt;
    }
    if (!part.empty() && part != ".") parts.push_back(part);
    start = slash + 1;
  }
  if (parts.empty()) {
    reason = "a path to the assets folder itself";
    return std::nullopt;
  }
  std::string out;
  for (std::string_view part : parts) {
    if (!out.empty()) out += '/';
    out.append(part);
  }
  return out;
}

namespace {
bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}
}  // namespace

AssetKind KindOfAssetPath(std::string_view path) {
  // Compares the whole path, so "ui/build.json" is Other.
  if (path == "build.json") return AssetKind::BuildList;
  if (EndsWith(path, ".scene.json")) return AssetKind::Scene;
  if (EndsWith(path, ".template.json")) return AssetKind::Template;
  if (EndsWith(path, ".asset.json")) return AssetKind::DataAsset;
  return AssetKind::Other;
}

std::string AssetStem(std::string_view path) {
  size_t slash = path.find_last_of('/');
  std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // The first dot, not the last, so "DebugMenu.template.json" is cut at 9. A name that begins with
  // a dot gives an empty stem.
  size_t dot = file.find('.');
  return std::string(dot == std::string_view::npos ? file : file.substr(0, dot));
}

std::string AssetFolder(std::string_view path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

}  // namespace Platform
