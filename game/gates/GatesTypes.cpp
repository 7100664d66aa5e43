// The gate and conveyor components in the asset type registry.
#include "game/gates/GatesTypes.h"

#include "game/gates/Brick.h"
#include "game/gates/ConveyorBelt.h"
#include "game/gates/ConveyorCollectible.h"
#include "game/gates/FillingCollectible.h"
#include "game/gates/FillingGate.h"
#include "game/gates/FillingGate2.h"
#include "game/gates/FillingGateUpgrade.h"
#include "game/gates/GateSealer.h"
#include "game/gates/GateStar.h"
#include "game/gates/SpecialGate.h"
#include "game/gates/UpgradeGate.h"
#include "platform/assets/TypeRegistry.h"

namespace Talvo::Game {

// Registers the gate and conveyor components with the asset type registry in a single call, each
// under the name its class declares with PLATFORM_TYPE_NAME. A new component that data files
// should be able to name needs both its include and its own RegisterType line here.
void RegisterGatesTypes() {
  using Platform::RegisterType;
  RegisterType<UpgradeGate>();
  RegisterType<SpecialGate>();
  RegisterType<GateSealer>();
  RegisterType<ConveyorCollectible>();
  RegisterType<Brick>();
  RegisterType<ConveyorBelt>();
  RegisterType<FillingGateUpgrade>();
  RegisterType<GateStar>();
  RegisterType<FillingGate>();
  RegisterType<FillingGate2>();
  RegisterType<FillingCollectible>();
}

}  // namespace Talvo::Game
