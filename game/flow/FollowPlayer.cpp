// Following the player's vehicle.
#include "game/flow/FollowPlayer.h"

#include "core/InterfaceBus/InterfaceBus.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/VirtualCamera.h"

namespace Talvo::Game {

// Looks up the player's transform on every call and hands its object to the camera beside this
// component. With no player registered the target is null, which clears the camera's follow.
void FollowPlayer::Follow() {
  Platform::VirtualCamera* camera = GetComponent<Platform::VirtualCamera>();
  if (!camera) return;
  Platform::Transform* player =
      Hestor::Common::InterfaceBus::InterfaceBus<Platform::Transform>::Get();
  Platform::SceneObject* target = player ? &player->sceneObject() : nullptr;
  // Written only on a change, so a steady target isn't assigned again every frame.
  if (camera->follow.get() != target) camera->follow = target;
  if (lookAtPlayer && camera->lookAt.get() != target) camera->lookAt = target;
}

void FollowPlayer::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("lookAtPlayer", lookAtPlayer);
}

}  // namespace Talvo::Game
