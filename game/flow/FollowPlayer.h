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
  // How much of the vehicle's sideways position the camera takes (1: all of it, 0: it stays
  // over the track's middle). Below 1 the rails and what stands between them stay in view
  // while the vehicle runs along a rail.
  float sidewaysFollow = 1.0f;

  // Before the first frame and then every frame, so a new level's vehicle is picked up as
  // soon as it registers.
  void OnStart() override { Follow(); }
  void Update() override { Follow(); }
  // Again after every Update, so the sideways share uses where the vehicle is this frame.
  void LateUpdate() override { Follow(); }
  void Reflect(Platform::Visitor& v) override;

 private:
  void Follow();
  bool haveBaseOffset_ = false;
  float baseOffsetX_ = 0;  // the camera's own sideways follow offset, before the share
};

}  // namespace Talvo::Game
