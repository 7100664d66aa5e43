// Which scene the splash screen loads once its logo has faded out.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/assets/FieldTypeOf.h"

namespace Talvo::Hestor::Common::SplashScreen {

enum class SplashSceneLoadBehaviour : int32_t {
  Disabled = 0,                // load nothing
  SceneWithBuildIndexOne = 1,  // the second scene of the build list
  CustomScene = 2,             // SplashScreenConfigModule's SceneToLoad
};

constexpr auto EnumNames(SplashSceneLoadBehaviour) {
  using B = SplashSceneLoadBehaviour;
  return std::array<Platform::EnumName<B>, 3>{
      {{"Disabled", B::Disabled},
       {"SceneWithBuildIndexOne", B::SceneWithBuildIndexOne},
       {"CustomScene", B::CustomScene}}};
}

constexpr std::string_view EnumName(SplashSceneLoadBehaviour behaviour) {
  for (const auto& member : EnumNames(behaviour))
    if (member.value == behaviour) return member.name;
  return {};
}

}  // namespace Talvo::Hestor::Common::SplashScreen
