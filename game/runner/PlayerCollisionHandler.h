// PlayerCollisionHandler: the one place where world objects learn that the player touched
// them. On each entry into the player's trigger volume it calls, on the touched collider's
// own object, Interact, then Collide (and knocks the player back), then OnCollected; it
// bounces the player off sealed gates and pauses the catapult inside fill-gate areas.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Game {

class CatapultShootManager;

class PlayerCollisionHandler : public Platform::Component {
  PLATFORM_TYPE_NAME(PlayerCollisionHandler)

 public:
  // Moves the player 4 units back along world z over 0.5 s (out-quad). Knock-backs that
  // overlap run side by side.
  void KnockBack();

  void OnTriggerEnter(Platform::Collider& other) override;
  void OnTriggerExit(Platform::Collider& other) override;

 private:
  void SetShooting(bool shooting);
};

}  // namespace Talvo::Game
