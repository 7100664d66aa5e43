// StartupConfigurator: during the first bootstrap pass, picks the start-up preset for the
// platform the application runs on (else the editor's, else the fallback) and applies it.
#pragma once

#include <map>
#include <string>

#include "core/Configuration/StartupConfigurationPreset.h"
#include "core/ModuleManagement/SingletonModule.h"
#include "platform/app/Application.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Hestor::Common::Configuration {

class StartupConfigurator : public ModuleManagement::SingletonModule<StartupConfigurator> {
  PLATFORM_TYPE_NAME(StartupConfigurator)

 public:
  // Used only inside the authoring editor; may be unset.
  Platform::Ref<StartupConfigurationPreset> editorPreset;
  // Used when no other applies; must be set.
  Platform::Ref<StartupConfigurationPreset> fallbackPreset;
  // By platform name as Platform::RuntimePlatformName gives it ("LinuxPlayer", "Android").
  std::map<std::string, Platform::Ref<StartupConfigurationPreset>> platformPresets;

  void Init() override;

  // Logs which preset it takes. An unset fallback, or a platform entry without a preset,
  // throws a HestorCommonException, which stops the bootstrap.
  StartupConfigurationPreset& ChoosePreset() const;
  static void ApplyPreset(const StartupConfigurationPreset& config);

  void Reflect(Platform::Visitor& v) override;

 protected:
  // What the application reports; tests stand in for other platforms and the editor.
  virtual Platform::RuntimePlatform RunningPlatform() const {
    return Platform::Application::platform();
  }
  virtual bool RunsInEditor() const { return Platform::Application::isEditor(); }
};

}  // namespace Talvo::Hestor::Common::Configuration
