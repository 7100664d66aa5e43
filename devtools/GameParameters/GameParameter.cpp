// Loading, storing and the text form of game parameter values.
#include "devtools/GameParameters/GameParameter.h"

#include "core/Utility/NumberText.h"
#include "devtools/Common/TextParsing.h"
#include "platform/prefs/Settings.h"

namespace Talvo::Hestor::Common::GameParameters {

// Turns a parameter's default text into a typed value, keeps that value in step with the settings
// store and renders it for log lines. Loading chooses the variant alternative from parameterType,
// while SetValue chooses the store call from the alternative it was given, so the two agree only
// for values that Accepts approves. For a parameter that is not saved, no stored value is read or
// written.
std::string ValueText(const GameParameterValue& value) {
  if (const auto* i = std::get_if<int32_t>(&value)) return Utility::NumberText::Integer(*i);
  if (const auto* f = std::get_if<float>(&value)) return Utility::NumberText::Float(*f);
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  return "null";
}

const char* ValueKindName(const GameParameterValue& value) {
  // The index is the position of the alternative in GameParameterValue, so reordering that variant
  // would silently mislabel values here. Index 0, the monostate, falls to the default.
  switch (value.index()) {
    case 1:
      return "Integer";
    case 2:
      return "Decimal";
    case 3:
      return "String";
    default:
      return "absent";
  }
}

bool GameParameter::LoadDefaultValue() {
  Platform::SettingsStore& store = Platform::Settings::Current();
  switch (parameterType) {
    case GameParameterType::String:
      value = isSaved ? store.GetString(name, defaultValueString) : defaultValueString;
      return true;
    case GameParameterType::Decimal: {
      std::optional<float> parsed = DevTools::TextParsing::Float(defaultValueString);
      // Leaves the switch for the shared reset below, so a failed parse also clears a value held
      // from an earlier load.
      if (!parsed) break;
      value = isSaved ? store.GetFloat(name, *parsed) : *parsed;
      return true;
    }
    case GameParameterType::Integer: {
      std::optional<int32_t> parsed = DevTools::TextParsing::Int32(defaultValueString);
      if (!parsed) break;
      value = isSaved ? store.GetInt(name, *parsed) : *parsed;
      return true;
    }
  }
  value = std::monostate{};
  return false;
}

bool GameParameter::Accepts(const GameParameterValue& candidate) const {
  switch (parameterType) {
    case GameParameterType::Integer:
      return std::holds_alternative<int32_t>(candidate);
    case GameParameterType::Decimal:
      return std::holds_alternative<float>(candidate);
    case GameParameterType::String:
      return std::holds_alternative<std::string>(candidate);
  }
  return false;
}

void GameParameter::SetValue(const GameParameterValue& newValue) {
  value = newValue;
  if (!isSaved) return;
  Platform::SettingsStore& store = Platform::Settings::Current();
  // The variant holds one alternative, so at most one of these three writes happens. An absent
  // value writes nothing and the stored entry stays as it was.
  if (const auto* i = std::get_if<int32_t>(&value)) store.SetInt(name, *i);
  if (const auto* f = std::get_if<float>(&value)) store.SetFloat(name, *f);
  if (const auto* s = std::get_if<std::string>(&value)) store.SetString(name, *s);
}

}  // namespace Talvo::Hestor::Common::GameParameters
