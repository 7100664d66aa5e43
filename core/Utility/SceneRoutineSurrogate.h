// The per-scene host of routines that end with their scene.
#pragma once

#include "platform/engine/Singleton.h"

namespace Talvo::Hestor::Common::Utility {

class SceneRoutineSurrogate final : public Platform::SceneSingleton<SceneRoutineSurrogate> {
  PLATFORM_TYPE_NAME(SceneRoutineSurrogate)
};

}  // namespace Talvo::Hestor::Common::Utility
