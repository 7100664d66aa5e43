// The framework core's component and data asset types, registered by the names data files
// use ("type": "EventBusConfigModule"); the game, the tools and tests call it once at start.
#pragma once

namespace Talvo::Hestor::Common {

void RegisterCoreTypes();

}  // namespace Talvo::Hestor::Common
