// Sound fields of gameplay components name a file under assets ("audio/throw.wav"); this
// turns such a path into the clip an audio source plays.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace Talvo::Game::SoundClips {

// Null for an empty path (no sound). A path that leaves the assets folder is logged as an
// error naming the component's object and `field`, and gives null.
std::shared_ptr<const Platform::AudioClip> Load(const std::string& path,
                                                const Platform::Component& owner,
                                                std::string_view field);

}  // namespace Talvo::Game::SoundClips
