// DevModeOptions: the dev-mode panel's float parameters, kept under "param_" + name in the
// settings store, with one editable line per parameter.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "devtools/DevMode/DevModeParamLineUI.h"
#include "devtools/DevMode/IRemoteConfig.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Hestor::Common::DevMode {

class DevModeOptions : public Platform::Component, public IRemoteConfig {
  PLATFORM_TYPE_NAME(DevModeOptions)

 public:
  static constexpr const char* PARAM_SAVE_PREFIX = "param_";

  std::vector<std::string> parameterNames;
  std::vector<float> defaultValues;
  // The line copied once per parameter, under entryLinesParent.
  Platform::Ref<DevModeParamLineUI> lineTemplate;
  Platform::Ref<Platform::SceneObject> entryLinesParent;
  std::map<std::string, float> parameterDictionary;

  // The current value; a name that is not among parameterNames logs an error and reads 0.
  float GetValue(const std::string& paramName) override;
  // Sets the value and stores it under "param_" + name at once.
  void SetValue(const std::string& paramName, float value) override;
  // Reads every parameter from the store with its default as fallback. A name without a
  // default (defaultValues shorter than parameterNames) is logged and left out.
  void LoadValues();
  // One copy of the line template per parameter under entryLinesParent, stacked from its
  // top down when the template has a RectTransform.
  void InitUI();
  void OnValueSaved(const std::string& paramName, float value);

  void OnCreate() override;
  void OnStart() override;

  void Reflect(Platform::Visitor& v) override {
    v.Field("parameterNames", parameterNames);
    v.Field("defaultValues", defaultValues);
    v.Field("lineTemplate", lineTemplate);
    v.Field("entryLinesParent", entryLinesParent);
  }
};

}  // namespace Talvo::Hestor::Common::DevMode
