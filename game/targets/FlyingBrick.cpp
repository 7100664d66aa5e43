// The flight of a knocked-off brick.
#include "game/targets/FlyingBrick.h"

#include <string>

#include "game/gates/ConveyorCollectible.h"
#include "game/targets/TargetEffects.h"
#include "platform/app/Log.h"
#include "platform/app/Math.h"
#include "platform/app/Random.h"
#include "platform/engine/ObjectOps.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TransformTweens.h"

namespace Talvo::Game::FlyingBrick {

using Platform::Quaternion;
using Platform::Random;
using Platform::Vector3;

Platform::SceneObject& Send(const Platform::SceneObject& brick, const Platform::Transform& floor,
                            const Platform::SceneObject& thrower) {
  const Quaternion floorRotation = floor.rotation();
  const Quaternion spin = Random::rotationUniform();
  // glm's quaternion takes (w, x, y, z): the floor's x, z and w, the random rotation's y.
  const Quaternion rotation(floorRotation.w, floorRotation.x, spin.y, floorRotation.z);
  Platform::SceneObject& copy = Platform::Instantiate(brick, floor.position(), rotation);

  copy.AddComponent<Platform::BoxCollider>(Vector3(1, 1, 1), true);
  copy.AddComponent<Platform::Rigidbody>(true);

  const Vector3 start = copy.transform().position();
  const float x = Random::Range(-4.2f, 1.0f);
  const float z = start.z + Random::Range(-3.0f, 3.0f);
  const float power = static_cast<float>(Random::Range(5, 7));
  Platform::Ref<Platform::SceneObject> flying(copy);
  Platform::DOJump(copy.transform(), Vector3(x, start.y, z), power, 1, 0.7f)
      .SetEase(Platform::Ease::Flash)
      .OnComplete([flying] {
        if (Platform::SceneObject* landed = flying.get()) Land(*landed);
      });
  // The copy stays in the thrower's level (not the scene root), so it goes with the level.
  copy.transform().SetParent(TargetEffects::LevelOf(thrower), true);
  return copy;
}

void Land(Platform::SceneObject& copy) {
  if (auto* brick = copy.GetComponent<ConveyorCollectible>()) {
    brick->CollectByConveyor();
  } else {
    Platform::Log::Error("Failed to hand '" + copy.name() +
                         "' to the conveyor: it has no Brick (ConveyorCollectible) component.");
  }
}

}  // namespace Talvo::Game::FlyingBrick
