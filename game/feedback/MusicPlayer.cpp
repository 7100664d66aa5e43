// Music under the run, ducked under the effects.
#include "game/feedback/MusicPlayer.h"

#include <algorithm>

#include "platform/assets/Visitor.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace Talvo::Game {

// Each frame picks a target volume and moves the music toward it. A stopped clock is tested first,
// so pausing silences the music even while another sound plays.
float MusicPlayer::TargetVolume() const {
  if (Platform::Time::timeScale() == 0) return 0;
  const Platform::AudioSource* own = music.get();
  for (Platform::AudioSource* s :
       Platform::Runtime::Current().FindObjectsOfType<Platform::AudioSource>())
    if (s != own && s->isPlaying()) return duckedVolume;
  return volume;
}

void MusicPlayer::OnEnable() {
  Platform::AudioSource* source = music.get();
  if (!source) return;
  source->loop = true;
  source->SetVolume(TargetVolume());
  // Music that is already playing carries on instead of starting over.
  if (!source->isPlaying()) source->Play();
}

void MusicPlayer::Update() {
  Platform::AudioSource* source = music.get();
  if (!source) return;
  const float target = TargetVolume(), now = source->volume();
  // Real time, because scaled time stands still during a pause and the fade to silence would never
  // advance. At 2.0 per second, 0.35 to 0.12 takes about 0.115 s.
  const float step = fadeSpeed * Platform::Time::unscaledDeltaTime();
  source->SetVolume(now < target ? std::min(target, now + step) : std::max(target, now - step));
}

void MusicPlayer::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("music", music);
  v.Field("volume", volume);
  v.Field("duckedVolume", duckedVolume);
  v.Field("fadeSpeed", fadeSpeed);
}

}  // namespace Talvo::Game
