// Asset paths: relative to the assets folder, forward slashes, and never leaving it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

enum class AssetKind { BuildList, Scene, Template, DataAsset, Other };

// The path in its one spelling ("a/./b//c.json" becomes "a/b/c.json"), or none with the
// reason when it is empty, absolute, uses backslashes or climbs out with "..".
std::optional<std::string> NormalizeAssetPath(std::string_view path, std::string& reason);

// By file name: build.json, *.scene.json, *.template.json, *.asset.json.
AssetKind KindOfAssetPath(std::string_view path);

// The file name without folders and without every extension ("ui/DebugMenu.template.json"
// gives "DebugMenu").
std::string AssetStem(std::string_view path);
// The folder part ("ui/DebugMenu.template.json" gives "ui", a bare name gives "").
std::string AssetFolder(std::string_view path);

}  // namespace Platform
