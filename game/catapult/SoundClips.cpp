// Sound paths to clips.
#include "game/catapult/SoundClips.h"

#include <optional>

#include "platform/app/Log.h"
#include "platform/assets/AssetPath.h"

namespace Talvo::Game::SoundClips {

// Turns a sound path from component data into a clip that carries only a name and a normalized
// path; no audio is read here. Both failure cases give null, but only a rejected path is logged.
std::shared_ptr<const Platform::AudioClip> Load(const std::string& path,
                                                const Platform::Component& owner,
                                                std::string_view field) {
  if (path.empty()) return nullptr;
  std::string reason;
  std::optional<std::string> normalized = Platform::NormalizeAssetPath(path, reason);
  if (!normalized) {
    Platform::Log::Error(
        "Failed to set the sound of '" + owner.name() + "': " + std::string(field) +
        ": expected a path inside the assets folder, found \"" + path + "\" (" + reason + ").");
    return nullptr;
  }
  auto clip = std::make_shared<Platform::AudioClip>();
  // Must come before the next line, which moves the path out.
  clip->name = Platform::AssetStem(*normalized);
  clip->path = std::move(*normalized);
  return clip;
}

}  // namespace Talvo::Game::SoundClips
