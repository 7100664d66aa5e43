// The publisher bridge and presentation types in the asset type registry.
#include "game/publisher/PublisherTypes.h"

#include "game/publisher/MaterialOffsetMover.h"
#include "game/publisher/PomelSDK.h"
#include "game/publisher/PublisherSettings.h"
#include "platform/assets/TypeRegistry.h"

namespace Talvo::Game {

void RegisterPublisherTypes() {
  Platform::RegisterType<::PomelSDK>();
  Platform::RegisterType<::PublisherSettings>();
  Platform::RegisterType<::MaterialOffsetMover>();
}

}  // namespace Talvo::Game
