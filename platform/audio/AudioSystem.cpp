// The per-runtime mixer and its frame step.
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/NullMixer.h"
#include "platform/engine/Errors.h"

namespace Platform {

AudioSystem& AudioSystem::Current() {
  return Of(Runtime::Current());
}
AudioSystem& AudioSystem::Of(Runtime& runtime) {
  return runtime.Service<AudioSystem>();
}
AudioSystem* AudioSystem::Find(Runtime& runtime) {
  return runtime.FindService<AudioSystem>();
}

AudioSystem::AudioSystem(Runtime& runtime)
    : runtime_(runtime), mixer_(std::make_unique<NullMixer>()) {
  runtime_.AddSystem(FramePhase::Render, this, SystemOrder::Audio);
}

AudioSystem::~AudioSystem() {
  // Unregisters only while this runtime is still the current one; otherwise runtime_ is left
  // untouched.
  if (Runtime::TryCurrent() == &runtime_) runtime_.RemoveSystem(this);
}

void AudioSystem::SetMixer(std::unique_ptr<Mixer> mixer) {
  // mixer_ is never null, which mixer() and Step rely on when they dereference it unchecked.
  mixer_ = mixer ? std::move(mixer) : std::make_unique<NullMixer>();
  ++generation_;
}

void AudioSystem::SetMuted(bool muted) {
  if (muted_ == muted) return;
  muted_ = muted;
  // Giving each source its own volume back changes no setting; the call is made for SetVolume's
  // effect on voices already playing, so muted_ has to be updated first.
  for (AudioSource* source : runtime_.FindObjectsOfType<AudioSource>())
    source->SetVolume(source->volume());
}

void AudioSystem::Step(FramePhase phase) {
  if (phase != FramePhase::Render) return;
  try {
    mixer_->Advance(runtime_.time().unscaledDeltaTime);
  } catch (...) {
    // A throwing mixer is reported and the frame goes on.
    ReportException("the mixer", "audio", std::current_exception());
  }
}

}  // namespace Platform
