// BulletFireEvent: a ball leaving the catapult with its throw settings. Part of the game's
// event vocabulary; nothing emits or handles it today.
#pragma once

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace Talvo::Game {

struct BulletFireEvent {
  PLATFORM_TYPE_NAME(BulletFireEvent)

  Platform::Ref<Platform::SceneObject> _bullet;
  float _distance;
  float _heightForBullet;
  float _bulletSpeed;

  BulletFireEvent(Platform::Ref<Platform::SceneObject> bullet, float distance,
                  float heightForBullet, float bulletSpeed)
      : _bullet(bullet),
        _distance(distance),
        _heightForBullet(heightForBullet),
        _bulletSpeed(bulletSpeed) {}

  void Reflect(Platform::Visitor& v) {
    v.Field("_bullet", _bullet);
    v.Field("_distance", _distance);
    v.Field("_heightForBullet", _heightForBullet);
    v.Field("_bulletSpeed", _bulletSpeed);
  }
};

}  // namespace Talvo::Game
