// Treadmilll: a floor volume that pushes a player standing in it forward, on top of the
// player's own run.
#pragma once

#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"

namespace Platform {
class SceneObject;
}  // namespace Platform

namespace Talvo::Game {

class Treadmilll : public Platform::Component {
  PLATFORM_TYPE_NAME(Treadmilll)

 public:
  // Speed added to the player inside, units per second.
  float treadmillSpeed = 5;

  bool IsOnTreadmill() const { return isOnTreadmill; }

  void OnTriggerEnter(Platform::Collider& other) override;
  void OnTriggerExit(Platform::Collider& other) override;
  void Update() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  Platform::Ref<Platform::SceneObject> playerTransform;
  bool isOnTreadmill = false;
};

}  // namespace Talvo::Game
