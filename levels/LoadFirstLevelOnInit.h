// Placed in the first game scene: asks the active level loader for the first level, by
// default before the component's first frame.
#pragma once

#include "core/Utility/InitActionComponent.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Hestor::Common::LevelManagement {

class LoadFirstLevelOnInit final : public Utility::InitActionComponent {
  PLATFORM_TYPE_NAME(LoadFirstLevelOnInit)

 protected:
  void PerformAction() override;
};

}  // namespace Talvo::Hestor::Common::LevelManagement
