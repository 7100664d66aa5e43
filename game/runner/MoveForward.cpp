// The forward run.
#include "game/runner/MoveForward.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Talvo::Game {

using Hestor::Common::LevelStartEvent;

// Events set the speed and Update turns it into motion: level start copies moveSpeed, game end
// writes zero. A moveSpeed changed during a run therefore takes effect only at the next level
// start.
void MoveForward::OnLevelStart(Platform::Object*, const LevelStartEvent&) {
  _currentSpeed = moveSpeed;
}

void MoveForward::OnGameEnd(Platform::Object*, const GameEndEvent&) {
  _currentSpeed = 0;
}

void MoveForward::Update() {
  transform().Translate(Platform::Vector3(0, 0, _currentSpeed * Platform::Time::deltaTime()));
}

void MoveForward::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("moveSpeed", moveSpeed);
}

}  // namespace Talvo::Game
