// Registers the upgrade framework's components and assets by the names data files use.
#pragma once

namespace Talvo::Hestor::UpgradeSystem {

// "UpgradeResource", "ScriptableUpgrade", "UpgradeManager", "UpgradeSystemButton" (the framework's
// UI::UpgradeButton; the plain name is the game's), "ResourceUI",
// "UpdateUpgradeButtonVisualsAlways" and the demo's "DemoPlayer", "PlayerUpgrades",
// "PlayerController". Call it once at start; calling it again is harmless.
void RegisterUpgradeSystemTypes();

}  // namespace Talvo::Hestor::UpgradeSystem
