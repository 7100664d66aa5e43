// The forward run.
#include "game/runner/MoveForward.h"

#include "core/EventBus/EventBus.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Talvo::Game {

using Hestor::Common::LevelStartEvent;
using Hestor::Common::EventBus::EventBus;

void MoveForward::OnEnable() {
  EventBus<LevelStartEvent>::AddListener({this, &MoveForward::OnLevelStart});
  EventBus<GameEndEvent>::AddListener({this, &MoveForward::OnGameEnd});
}

void MoveForward::OnDisable() {
  EventBus<LevelStartEvent>::RemoveListener({this, &MoveForward::OnLevelStart});
  EventBus<GameEndEvent>::RemoveListener({this, &MoveForward::OnGameEnd});
}

void MoveForward::OnLevelStart(Platform::Object*, const LevelStartEvent&) {
  _currentSpeed = moveSpeed;
}

void MoveForward::OnGameEnd(Platform::Object*, const GameEndEvent&) {
  _currentSpeed = 0;
}

void MoveForward::Update() {
  transform().Translate(Platform::Vector3(0, 0, _currentSpeed * Platform::Time::deltaTime()));
}

}  // namespace Talvo::Game
