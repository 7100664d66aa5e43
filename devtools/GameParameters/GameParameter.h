// One named, typed tuning parameter of the game parameter table: its default as text,
// whether it lives in the settings store, and whether changes are announced.
#pragma once

#include <string>

#include "devtools/GameParameters/GameParameterType.h"
#include "devtools/GameParameters/GameParameterValue.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::Common::GameParameters {

struct GameParameter {
  std::string name;
  // For people; the code never reads it.
  std::string description;
  std::string defaultValueString;
  GameParameterType parameterType = GameParameterType::Integer;
  bool isSaved = true;
  bool isTracked = true;
  GameParameterValue value;

  // Parses the default text and, for a saved parameter, reads the stored value with the
  // parsed default as fallback. A default text that does not parse for the type leaves
  // the value absent and returns false (nothing is read from the store).
  bool LoadDefaultValue();
  // Keeps the value and, for a saved parameter, writes it under `name` at once. The
  // value must be of the parameter's type (the table checks before it calls).
  void SetValue(const GameParameterValue& newValue);
  // Whether a value has the kind this parameter's type stores.
  bool Accepts(const GameParameterValue& candidate) const;

  void Reflect(Platform::Visitor& v) {
    v.Field("name", name);
    v.Field("description", description);
    v.Field("defaultValueString", defaultValueString);
    v.Field("parameterType", parameterType);
    v.Field("isSaved", isSaved);
    v.Field("isTracked", isTracked);
  }
};

}  // namespace Talvo::Hestor::Common::GameParameters
