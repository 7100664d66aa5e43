// Registration of the snapshot tween config asset and the two-way tweener.
#include "tweening/TweeningTypes.h"

#include "platform/assets/TypeRegistry.h"
#include "tweening/Snapshotting/SnapshotTweenConfig.h"
#include "tweening/Utility/TwoWayTweener.h"

namespace Talvo::Hestor::Common::Snapshotting {

void RegisterTweeningTypes() {
  Platform::RegisterType<SnapshotTweenConfig>();
  Platform::RegisterType<Utility::TwoWayTweener>();
}

}  // namespace Talvo::Hestor::Common::Snapshotting
