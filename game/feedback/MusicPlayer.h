// MusicPlayer: the looping music under the run. It drops to `duckedVolume` while any other
// sound of the scene plays (hits, throws, coins, the wall) and comes back when they end,
// fading at `fadeSpeed`; it is silent while the game's clock stands still (the pause panel).
// A hidden page pauses the mixer itself, music included.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Talvo::Game {

class MusicPlayer final : public Platform::Component {
  PLATFORM_TYPE_NAME(MusicPlayer)

 public:
  Platform::Ref<Platform::AudioSource> music;
  float volume = 0.35f;
  float duckedVolume = 0.12f;
  float fadeSpeed = 2.0f;  // volume per real second

  // The volume the music heads for now.
  float TargetVolume() const;

  void OnEnable() override;
  void Update() override;
  void Reflect(Platform::Visitor& v) override;
};

}  // namespace Talvo::Game
