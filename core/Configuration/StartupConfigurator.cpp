// Choosing and applying the start-up preset.
#include "core/Configuration/StartupConfigurator.h"

#include "core/Core/HestorCommonException.h"
#include "platform/app/Log.h"

namespace Talvo::Hestor::Common::Configuration {

// Init runs two steps: ChoosePreset picks one preset or throws, in which case no frame rate is
// set, and ApplyPreset passes the chosen preset's target frame rate to the application. The choice
// goes from the entry under the running platform's name to the editor's preset and then to the
// fallback. Nothing is cached, so a later call decides afresh from the current fields.
void StartupConfigurator::Init() {
  ApplyPreset(ChoosePreset());
}

StartupConfigurationPreset& StartupConfigurator::ChoosePreset() const {
  const std::string platform = Platform::RuntimePlatformName(RunningPlatform());
  // The mere presence of the key decides: neither editorPreset nor fallbackPreset is tried after
  // it, even in the editor.
  if (auto it = platformPresets.find(platform); it != platformPresets.end()) {
    Platform::Log::Info("StartupConfigurator: using platform preset for " + platform);
    if (StartupConfigurationPreset* preset = it->second.get()) return *preset;
    throw Core::HestorCommonException("Failed to choose the startup preset for '" + platform +
                                      "': StartupConfigurator.platformPresets[" + platform +
                                      "] is not set.");
  }
  // An unset editorPreset falls through to the fallback, whereas an empty platform entry throws.
  if (RunsInEditor() && editorPreset) {
    Platform::Log::Info("StartupConfigurator: using editorPreset");
    return *editorPreset;
  }
  Platform::Log::Warning("StartupConfigurator: using fallbackPreset");
  if (StartupConfigurationPreset* preset = fallbackPreset.get()) return *preset;
  throw Core::HestorCommonException("Failed to choose the startup preset for '" + platform +
                                    "': StartupConfigurator.fallbackPreset is not set.");
}

void StartupConfigurator::ApplyPreset(const StartupConfigurationPreset& config) {
  Platform::Application::SetTargetFrameRate(config.TargetFrameRate);
}

void StartupConfigurator::Reflect(Platform::Visitor& v) {
  SingletonModule::Reflect(v);
  v.Field("editorPreset", editorPreset);
  v.Field("fallbackPreset", fallbackPreset);
  v.Field("platformPresets", platformPresets);
}

}  // namespace Talvo::Hestor::Common::Configuration
