// StartupConfigurationPreset: the settings the application starts with on one kind of
// platform; today the frame rate it asks the platform for.
#pragma once

#include <cstdint>

#include "platform/assets/DataAsset.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Hestor::Common::Configuration {

class StartupConfigurationPreset final : public Platform::DataAsset {
  PLATFORM_TYPE_NAME(StartupConfigurationPreset)

 public:
  // -1 leaves the pace to the platform (vsync, or the browser's frame callback).
  int32_t TargetFrameRate = 0;

  void Reflect(Platform::Visitor& v) override { v.Field("TargetFrameRate", TargetFrameRate); }
};

}  // namespace Talvo::Hestor::Common::Configuration
