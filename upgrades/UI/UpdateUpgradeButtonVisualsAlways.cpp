// The periodic visit of the upgrade buttons.
#include "upgrades/UI/UpdateUpgradeButtonVisualsAlways.h"

#include "platform/engine/ObjectOps.h"

namespace Talvo::Hestor::UpgradeSystem::UI {

// Collects the scene's upgrade buttons once, then walks that list in a routine that counts its
// passes; buttons created later are not picked up.
void UpdateUpgradeButtonVisualsAlways::OnCreate() {
  _upgradeButtons.clear();
  for (UpgradeButton* b : Platform::FindObjectsOfType<UpgradeButton>(true))
    _upgradeButtons.emplace_back(b);
}

void UpdateUpgradeButtonVisualsAlways::OnStart() {
  _started = true;
  StartRoutine(Refresh());
}

void UpdateUpgradeButtonVisualsAlways::OnEnable() {
  // Does nothing until OnStart has run, so the first enable does not put a second routine next to
  // the one OnStart starts.
  if (_started) StartRoutine(Refresh());
}

void UpdateUpgradeButtonVisualsAlways::OnDisable() {
  StopAllRoutines();
}

Platform::Routine UpdateUpgradeButtonVisualsAlways::Refresh() {
  for (;;) {
    for (const auto& button : _upgradeButtons) (void)button.get();
    ++visits_;
    co_await Platform::WaitForSeconds{0.25f};
  }
}

}  // namespace Talvo::Hestor::UpgradeSystem::UI
