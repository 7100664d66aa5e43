// Registration of the catapult's components.
#include "game/catapult/GameCatapultTypes.h"

#include "game/catapult/Bullet.h"
#include "game/catapult/BulletManager.h"
#include "game/catapult/Carrier.h"
#include "game/catapult/CarrierManager.h"
#include "game/catapult/CatapultShootManager.h"
#include "game/catapult/ShootManager.h"
#include "game/catapult/SpoonFireTransforms.h"
#include "game/catapult/SpoonManager.h"
#include "platform/assets/TypeRegistry.h"

namespace Talvo::Game {

// Makes eight catapult component classes known to the platform's type registry, one RegisterType
// call per class. Nothing is created or configured here. A class added to the list needs its
// header included above, since the template is instantiated with it.
void RegisterGameCatapultTypes() {
  using Platform::RegisterType;
  RegisterType<Bullet>();
  RegisterType<Carrier>();
  RegisterType<CarrierManager>();
  RegisterType<BulletManager>();
  RegisterType<SpoonManager>();
  RegisterType<SpoonFireTransforms>();
  RegisterType<CatapultShootManager>();
  RegisterType<ShootManager>();
}

}  // namespace Talvo::Game
