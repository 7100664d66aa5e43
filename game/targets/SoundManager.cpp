// SoundManager: collapse sounds.
#include "game/targets/SoundManager.h"

#include <optional>

#include "core/EventBus/EventBus.h"
#include "game/events/GameNames.h"
#include "platform/app/Log.h"
#include "platform/assets/AssetPath.h"

namespace {

// The clip a path of the data names; an unusable path is reported and keeps `current`.
std::shared_ptr<const Platform::AudioClip> ClipFor(const std::string& owner, const char* field,
                                                   const std::string& path,
                                                   std::shared_ptr<const Platform::AudioClip> current) {
  // No path in the data leaves a clip set from code in place, or null if there was none.
  if (path.empty()) return current;
  std::string reason;
  // A rejected path gives an empty result, with the cause in reason for the message below.
  std::optional<std::string> normal = Platform::NormalizeAssetPath(path, reason);
  if (!normal) {
    Platform::Log::Error("Failed to set the clip of '" + owner + "': SoundManager." + field +
                         ": expected a path inside the assets folder, found \"" + path + "\" (" +
                         reason + ").");
    return current;
  }
  // Compared in normalized form, so another spelling of the same path keeps the existing clip
  // object.
  if (current && current->path == *normal) return current;
  auto clip = std::make_shared<Platform::AudioClip>();
  clip->name = Platform::AssetStem(*normal);
  // The path is moved out last, because the name above is still derived from it.
  clip->path = std::move(*normal);
  return clip;
}

}  // namespace

// The clip fields are read as path strings into private members, under the names of the public
// clip members. They have no effect on playback until EngineOnCreate resolves them.
void SoundManager::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("audioSource", audioSource, Platform::Required);
  v.Field("statueAndTowerCollapseSound", statueAndTowerCollapseSoundPath_, Platform::AudioClipFile);
  v.Field("wallCollapseSound", wallCollapseSoundPath_, Platform::AudioClipFile);
}

// Must run after the data has been read into the path strings. Each clip is passed in as its own
// fallback, so one bad path does not affect the other sound.
void SoundManager::EngineOnCreate() {
  statueAndTowerCollapseSound = ClipFor(name(), "statueAndTowerCollapseSound",
                                        statueAndTowerCollapseSoundPath_, statueAndTowerCollapseSound);
  wallCollapseSound = ClipFor(name(), "wallCollapseSound", wallCollapseSoundPath_, wallCollapseSound);
}

void SoundManager::OnObjectCollapse(Platform::Object*, const CollapseEvent& e) {
  Platform::AudioSource* source = audioSource.get();
  if (!source) {
    // Reported once per component; otherwise each collapse in a level would repeat the same error.
    if (!sourceReported_)
      Platform::Log::Error("Failed to play a collapse sound on '" + name() +
                           "': SoundManager.audioSource is not set.");
    sourceReported_ = true;
    return;
  }
  // The clip has to be set before Play. Both sounds share one source, so a second collapse also
  // replaces the clip of the first.
  source->clip = e.name == Talvo::Game::CollapseNames::Wall ? wallCollapseSound
                                                             : statueAndTowerCollapseSound;
  source->Play();
}
