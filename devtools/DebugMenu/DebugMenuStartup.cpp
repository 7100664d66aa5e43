// The development-build hook of the debug menu. Compiled with VR_DEVELOPMENT_BUILD set to
// 0 it holds no trigger creation at all.
#include "devtools/DebugMenu/DebugMenuStartup.h"

#ifndef VR_DEVELOPMENT_BUILD
// Creates the debug menu's tap trigger behind two gates: this macro decides at compile time
// whether the creation code exists, and CreateTrigger then asks the platform at run time whether
// this is a development build or the editor. Install only registers a handler; the creation
// follows when the scene manager reports a load. Both branches define the same functions, so
// callers need no conditions of their own. A build that leaves the macro undefined gets the empty
// branch.
#define VR_DEVELOPMENT_BUILD 0
#endif

#if VR_DEVELOPMENT_BUILD
#include <memory>

#include "core/Utility/BuiltInResources.h"
#include "devtools/DebugMenu/DebugMenuSecretTrigger.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/engine/SceneManager.h"
#endif

namespace Talvo::Hestor::Common::Debugging {

#if VR_DEVELOPMENT_BUILD

bool DebugMenuStartup::IsCompiledIn() {
  return true;
}

// The handle exists only once Add has returned, yet the lambda given to Add needs it. Both
// therefore share it through a shared_ptr that is filled in afterwards.
void DebugMenuStartup::Install(Platform::SceneManager& scenes) {
  // One shot: the handler removes itself after the first load.
  auto handle = std::make_shared<
      Platform::Callbacks<Platform::SceneHandle, Platform::LoadSceneMode>::Handle>();
  // The handler keeps this pointer, so the scene manager must still exist when the load is
  // reported.
  Platform::SceneManager* manager = &scenes;
  *handle =
      scenes.sceneLoaded.Add([manager, handle](Platform::SceneHandle, Platform::LoadSceneMode) {
        manager->sceneLoaded.Remove(*handle);
        // CreateTrigger is static and uses none of the captures, so it does not depend on the
        // handler that was just removed.
        CreateTrigger();
      });
}

DebugMenuSecretTrigger* DebugMenuStartup::CreateTrigger() {
  if (!Platform::Application::isDevelopmentBuild() && !Platform::Application::isEditor())
    return nullptr;
  Platform::AssetDatabase* resources = Utility::BuiltInResources::Current();
  if (resources) {
    for (Platform::ObjectTemplate* t : resources->LoadAll<Platform::ObjectTemplate>(
             DebugMenuSecretTrigger::TriggerResourceName)) {
      if (!t->root().GetComponent<DebugMenuSecretTrigger>()) continue;
      return Platform::Instantiate(*t).GetComponent<DebugMenuSecretTrigger>();
    }
  }
  Platform::Log::Error(
      "Failed to create the debug menu's trigger: the built-in resources hold no template named "
      "'DebugMenuSecretTrigger' with a DebugMenuSecretTrigger on its root.");
  return nullptr;
}

#else

bool DebugMenuStartup::IsCompiledIn() {
  return false;
}
void DebugMenuStartup::Install(Platform::SceneManager&) {}
DebugMenuSecretTrigger* DebugMenuStartup::CreateTrigger() {
  return nullptr;
}

#endif

}  // namespace Talvo::Hestor::Common::Debugging
