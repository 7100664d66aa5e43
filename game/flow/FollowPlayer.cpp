// Following the player's vehicle.
#include "game/flow/FollowPlayer.h"

#include <algorithm>

#include "core/InterfaceBus/InterfaceBus.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/VirtualCamera.h"

namespace Talvo::Game {

void FollowPlayer::Follow() {
  Platform::VirtualCamera* camera = GetComponent<Platform::VirtualCamera>();
  if (!camera) return;
  Platform::Transform* player =
      Hestor::Common::InterfaceBus::InterfaceBus<Platform::Transform>::Get();
  Platform::SceneObject* target = player ? &player->sceneObject() : nullptr;
  // Without a registered player the target is null, which clears the camera's target rather than
  // leaving the old vehicle in place.
  if (camera->follow.get() != target) camera->follow = target;
  if (lookAtPlayer && camera->lookAt.get() != target) camera->lookAt = target;
  // Must be read before the first write below. Each call then works from this fixed base, so
  // several calls in a frame don't add up.
  if (!haveBaseOffset_) {
    baseOffsetX_ = camera->followOffset.x;
    haveBaseOffset_ = true;
  }
  const float share = std::clamp(sidewaysFollow, 0.0f, 1.0f);
  // With a share of 0.25 and the vehicle at x = 4, the offset is the base minus 3, which leaves a
  // sideways shift of 1.
  camera->followOffset.x = baseOffsetX_ - (target ? (1.0f - share) * target->transform().position().x : 0.0f);
}

void FollowPlayer::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("lookAtPlayer", lookAtPlayer);
  v.Field("sidewaysFollow", sidewaysFollow);
}

}  // namespace Talvo::Game
