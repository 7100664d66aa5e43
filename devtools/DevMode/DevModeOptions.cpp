// Loading, storing and showing the dev-mode values.
#include "devtools/DevMode/DevModeOptions.h"

#include "core/Utility/NumberText.h"
#include "platform/app/Log.h"
#include "platform/engine/ObjectOps.h"
#include "platform/prefs/Settings.h"
#include "platform/ui/RectTransform.h"

namespace Talvo::Hestor::Common::DevMode {

// Holds the dev-mode values in memory, backed by the settings store, and builds the panel's
// editable lines from them. OnCreate loads the values and OnStart shows them, so the dictionary is
// filled before InitUI reads it. A number saved in a line returns through onValueSaved to
// SetValue, which updates both dictionary and store. GetValue reads the dictionary alone.
void DevModeOptions::OnCreate() {
  parameterDictionary.clear();
  LoadValues();
}

void DevModeOptions::OnStart() {
  InitUI();
}

void DevModeOptions::LoadValues() {
  Platform::SettingsStore& store = Platform::Settings::Current();
  for (size_t i = 0; i < parameterNames.size(); ++i) {
    const std::string& name = parameterNames[i];
    // Names and defaults are paired by position. With three names and two defaults, indexes 0 and
    // 1 load and index 2 is reported and skipped; surplus defaults are ignored.
    if (i >= defaultValues.size()) {
      Platform::Log::Error(
          "Failed to load dev-mode parameter '" + name + "' on '" + sceneObject().name() +
          "': DevModeOptions.defaultValues has " +
          Utility::NumberText::Integer(static_cast<int64_t>(defaultValues.size())) +
          " entries, parameterNames " +
          Utility::NumberText::Integer(static_cast<int64_t>(parameterNames.size())) +
          ". Give every parameter a default.");
      continue;
    }
    // A repeated name keeps the later value.
    parameterDictionary[name] = store.GetFloat(PARAM_SAVE_PREFIX + name, defaultValues[i]);
  }
}

void DevModeOptions::InitUI() {
  DevModeParamLineUI* prototype = lineTemplate.get();
  if (!prototype) {
    Platform::Log::Error("Failed to build the dev-mode panel on '" + sceneObject().name() +
                         "': DevModeOptions.lineTemplate is not set.");
    return;
  }
  Platform::SceneObject* parentObject = entryLinesParent.get();
  // Without an entryLinesParent the lines go under this component's own object.
  Platform::Transform* parent = parentObject ? &parentObject->transform() : &transform();
  float top = 0;
  for (const std::string& name : parameterNames) {
    if (!parameterDictionary.count(name)) continue;  // reported when loading
    Platform::SceneObject& copy = Platform::Instantiate(prototype->sceneObject(), parent, false);
    auto* line = copy.GetComponent<DevModeParamLineUI>();
    if (!line) continue;
    // Lines stack down from the top of the parent, each as tall as the template.
    if (auto* rect = copy.GetComponent<Platform::RectTransform>()) {
      rect->SetAnchors({0.5f, 1}, {0.5f, 1});
      rect->SetPivot({0.5f, 1});
      rect->SetAnchoredPosition({0, -top});
      top += rect->sizeDelta().y;
    }
    line->DisplayValue(name, GetValue(name));
    // The listener holds a Ref and tests it at each call, so a line that outlives the panel saves
    // nothing instead of using a dead pointer.
    Platform::Ref<DevModeOptions> self(this);
    line->onValueSaved.Add([self](const std::string& paramName, float value) {
      if (DevModeOptions* options = self.get()) options->OnValueSaved(paramName, value);
    });
  }
}

float DevModeOptions::GetValue(const std::string& paramName) {
  // Looked up with find, because operator[] would add an unknown name with the value 0 and hide
  // the error on the next read.
  auto it = parameterDictionary.find(paramName);
  if (it != parameterDictionary.end()) return it->second;
  Platform::Log::Error("Failed to read dev-mode parameter '" + paramName + "' on '" +
                       sceneObject().name() +
                       "': it is not among DevModeOptions.parameterNames; reading 0.");
  return 0;
}

void DevModeOptions::SetValue(const std::string& paramName, float value) {
  // A name outside parameterNames is accepted too: GetValue then finds it, but InitUI makes no
  // line for it and LoadValues does not read it back.
  parameterDictionary[paramName] = value;
  Platform::Settings::Current().SetFloat(PARAM_SAVE_PREFIX + paramName, value);
}

void DevModeOptions::OnValueSaved(const std::string& paramName, float value) {
  SetValue(paramName, value);
}

}  // namespace Talvo::Hestor::Common::DevMode
