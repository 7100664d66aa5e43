// SpecialGate: the fixed grant on every entry.
#include "game/gates/SpecialGate.h"
#include "game/events/GameNames.h"

#include "core/EventBus/EventBus.h"
#include "game/events/UpgradeCommandEvent.h"
#include "platform/app/Log.h"
#include "platform/engine/SceneObject.h"

namespace Talvo::Game {

// Emits the upgrade with its value as it stands, logs that value, then turns off the collider of
// each paired gate that is still alive. Nothing here disables or removes this gate, so a further
// call grants again.
void SpecialGate::Interact() {
  Hestor::Common::EventBus::EventBus<UpgradeCommandEvent>::Emit(
      this, UpgradeCommandEvent(upgradeName, value));
  Platform::Log::Info(GateSupport::NumberText(value));
  for (size_t i = 0; i < pairedGates.size(); ++i) {
    if (Platform::SceneObject* gate = pairedGates[i].get()) {
      GateSupport::SetColliderEnabled(*gate, false);
    } else if (!GateSupport::WasSet(pairedGates[i])) {
      missing_.Report(*this, "shut the paired gates of",
                      "SpecialGate.pairedGates[" + std::to_string(i) + "]");
    }
  }
}

void SpecialGate::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("upgradeName", upgradeName, Platform::OneOf(UpgradeNames::All));
  v.Field("value", value);
  v.Field("pairedGates", pairedGates);
}

}  // namespace Talvo::Game
