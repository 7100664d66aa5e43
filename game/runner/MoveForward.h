// MoveForward: runs its object forward along its own axis once the level starts, and
// stops it when the game ends.
#pragma once

#include "core/EventBus/EventSubscription.h"
#include "core/Events/LevelStartEvent.h"
#include "game/events/GameEndEvent.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Game {

class MoveForward : public Platform::Component {
  PLATFORM_TYPE_NAME(MoveForward)

 public:
  // Units per second while running.
  float moveSpeed = 5;

  float CurrentSpeed() const { return _currentSpeed; }

  void OnLevelStart(Platform::Object* sender, const Hestor::Common::LevelStartEvent& e);
  void OnGameEnd(Platform::Object* sender, const GameEndEvent& e);

  void OnStart() override { _currentSpeed = 0; }
  void Update() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  float _currentSpeed = 0;
  Hestor::Common::EventBus::EventSubscription<Hestor::Common::LevelStartEvent,
                                              &MoveForward::OnLevelStart>
      levelStart_{this};
  Hestor::Common::EventBus::EventSubscription<GameEndEvent, &MoveForward::OnGameEnd> gameEnd_{this};
};

}  // namespace Talvo::Game
