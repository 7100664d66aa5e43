// TalvoOps: the root of the operations layer. Its scene object, and whatever the scene
// places below it, survives scene loads.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Hestor::Common::Ops {

class TalvoOps final : public Platform::Component {
  PLATFORM_TYPE_NAME(TalvoOps)

 public:
  void OnCreate() override;
};

}  // namespace Talvo::Hestor::Common::Ops
