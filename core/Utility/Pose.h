// A world position and rotation taken together, as a transform's pose is set at once.
#pragma once

#include "platform/app/Math.h"

namespace Talvo::Hestor::Common::Utility {

struct Pose {
  Platform::Vector3 position{0, 0, 0};
  Platform::Quaternion rotation{1, 0, 0, 0};

  friend bool operator==(const Pose&, const Pose&) = default;
};

}  // namespace Talvo::Hestor::Common::Utility
