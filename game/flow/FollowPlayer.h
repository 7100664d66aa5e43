// FollowPlayer: points the virtual camera on its object at the player's vehicle, which
// lives in the level and is found through the interface bus (the player registers its
// transform there while enabled). A camera rig of the game scene thus follows every
// level's vehicle without naming it.
#pragma once

#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Game {

class FollowPlayer final : public Platform::Component {
  PLATFORM_TYPE_NAME(FollowPlayer)

 public:
  // Also aim the camera at the player; off, the camera keeps its own object's rotation.
  bool lookAtPlayer = false;

  // Before the first frame and then every frame, so a new level's vehicle is picked up as
  // soon as it registers.
  void OnStart() override { Follow(); }
  void Update() override { Follow(); }
  void Reflect(Platform::Visitor& v) override;

 private:
  void Follow();
};

}  // namespace Talvo::Game
