// Registration and hiding of the frame-rate panel.
#include "devtools/CheatTools/FpsCounterMenu.h"

#include "core/InterfaceBus/InterfaceBus.h"
#include "platform/engine/ObjectOps.h"

namespace Talvo::Hestor::Common::Cheats {

void FpsCounterMenu::OnCreate() {
  // A panel inside another overlay survives with that overlay's root.
  if (!sceneObject().parent()) Platform::DontDestroyOnLoad(sceneObject());
  InterfaceBus::InterfaceBus<FpsCounterMenu>::Register(this, 0);
}

void FpsCounterMenu::OnStart() {
  sceneObject().SetActive(false);
}

// The bus would drop a destroyed provider by itself; removing it here keeps the count right.
void FpsCounterMenu::OnDestroy() {
  InterfaceBus::InterfaceBus<FpsCounterMenu>::Remove(this);
}

}  // namespace Talvo::Hestor::Common::Cheats
