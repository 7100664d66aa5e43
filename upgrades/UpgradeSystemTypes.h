// Registers the upgrade framework's components by the names data files use.
#pragma once

namespace Talvo::Hestor::UpgradeSystem {

// "UpgradeResource". Call it once at start; calling it again is harmless.
void RegisterUpgradeSystemTypes();

}  // namespace Talvo::Hestor::UpgradeSystem
