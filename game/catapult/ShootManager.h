// ShootManager: a plain shooter. Once the level starts it fires copies of a template from
// a fire point at a fixed rate; each copy flies straight along its own axes and is
// destroyed after a set distance.
#pragma once

#include "core/EventBus/EventSubscription.h"
#include "core/Events/LevelStartEvent.h"
#include "platform/app/MathTypes.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"

namespace Platform {
class SceneObject;
}  // namespace Platform

namespace Talvo::Game {

class ShootManager : public Platform::Component {
  PLATFORM_TYPE_NAME(ShootManager)

 public:
  Platform::Ref<Platform::SceneObject> bulletTemplate;
  Platform::Ref<Platform::SceneObject> firePoint;
  float fireRate = 1;
  float bulletSpeed = 10;
  float maxBulletDistance = 10;
  Platform::Vector3 shootDirection{0, 1, 0};

  bool IsShooting() const { return isShooting; }

  void OnLevelStart(Platform::Object* sender, const Hestor::Common::LevelStartEvent& e);

  void Update() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  Platform::Routine Fly(Platform::Ref<Platform::SceneObject> bullet);

  float nextFireTime = 0;
  bool isShooting = false;
  Hestor::Common::EventBus::EventSubscription<Hestor::Common::LevelStartEvent,
                                              &ShootManager::OnLevelStart>
      levelStart_{this};
};

}  // namespace Talvo::Game
