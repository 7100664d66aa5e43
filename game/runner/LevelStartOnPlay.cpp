// The automatic level start.
#include "game/runner/LevelStartOnPlay.h"

#include "core/EventBus/EventBus.h"
#include "core/Events/LevelStartEvent.h"
#include "platform/engine/Time.h"

namespace Talvo::Game {

// Adds up frame time until it reaches the delay, then emits one LevelStartEvent and stays idle.
void LevelStartOnPlay::Update() {
  if (started_) return;
  elapsed_ += Platform::Time::deltaTime();
  if (elapsed_ < delay) return;
  // Set before the emit, so a handler that asks HasStarted() during the event already gets true.
  started_ = true;
  using Hestor::Common::LevelStartEvent;
  Hestor::Common::EventBus::EventBus<LevelStartEvent>::Emit(this, LevelStartEvent(0, 0));
}

void LevelStartOnPlay::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("delay", delay);
}

}  // namespace Talvo::Game
