// Creates the debug menu's secret trigger once the first scene has loaded, in development
// builds only: in other builds this code is compiled without the trigger, so no gesture
// can reach the menu.
#pragma once

namespace Platform {
class SceneManager;
}

namespace Talvo::Hestor::Common::Debugging {

class DebugMenuSecretTrigger;

class DebugMenuStartup {
 public:
  DebugMenuStartup() = delete;

  // Whether this build creates the trigger at all.
  static bool IsCompiledIn();
  // Hooks the creation to the first scene load of `scenes`; does nothing in other builds.
  static void Install(Platform::SceneManager& scenes);
  // The creation itself: a copy of the "DebugMenuSecretTrigger" resource when the platform
  // reports a development build (or the editor). Null in other builds.
  static DebugMenuSecretTrigger* CreateTrigger();
};

}  // namespace Talvo::Hestor::Common::Debugging
