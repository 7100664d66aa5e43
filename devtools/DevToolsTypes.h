// Registers the developer tools' components by the names data files use.
#pragma once

namespace Talvo::Hestor::Common::DevTools {

// The parameter table and its test component, the dev-mode panel, the debug menu and its
// trigger, the cheat menu with its creator, command line and level labels, and the cheat
// tools. Calling it again is harmless.
void RegisterDevToolsTypes();

}  // namespace Talvo::Hestor::Common::DevTools
