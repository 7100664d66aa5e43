// Destroys its own scene object at its init moment, for objects that exist only in the
// editor's view of a scene or template.
#pragma once

#include "core/Utility/InitActionComponent.h"

namespace Talvo::Hestor::Common::Utility {

class DestroyOnInit : public InitActionComponent {
  PLATFORM_TYPE_NAME(DestroyOnInit)

 public:
  // At once instead of at the end of the frame.
  bool immediate = false;

  void Reflect(Platform::Visitor& v) override;

 protected:
  void PerformAction() override;
};

}  // namespace Talvo::Hestor::Common::Utility
