// The stand-in level end.
#include "game/flow/GameEndAfterSeconds.h"

#include "core/EventBus/EventBus.h"
#include "game/events/GameEndEvent.h"
#include "platform/engine/Time.h"

namespace Talvo::Game {

// Adds up frame time until the limit is reached, then sets ended_ before emitting, so the event
// goes out only once.
void GameEndAfterSeconds::Update() {
  if (ended_) return;
  elapsed_ += Platform::Time::deltaTime();
  if (elapsed_ < seconds) return;
  ended_ = true;
  Hestor::Common::EventBus::EventBus<GameEndEvent>::Emit(this, GameEndEvent());
}

}  // namespace Talvo::Game
