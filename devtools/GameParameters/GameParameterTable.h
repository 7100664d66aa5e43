// GameParameterTable: the named, typed tuning parameters of a run. Loads them when
// created (from their default texts or the settings store), answers reads and change
// requests by call and by event, stores what changes and announces tracked changes.
// Others find it on the interface bus under its own type.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "devtools/GameParameters/GameParamEvents.h"
#include "devtools/GameParameters/GameParameter.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Hestor::Common::GameParameters {

class GameParameterTable : public Platform::Component {
  PLATFORM_TYPE_NAME(GameParameterTable)

 public:
  std::vector<GameParameter> parameters;

  // Sets, stores (isSaved) and announces (isTracked) the value. A name the table does not
  // have, or a value of another type than the parameter's, is logged as an error and
  // changes nothing; returns whether the value was set.
  bool SetValue(const std::string& paramName, const GameParameterValue& value);
  // The current value, or defaultValue (with an info line) for a name the table lacks.
  GameParameterValue GetValue(const std::string& paramName,
                              const GameParameterValue& defaultValue = {}) const;
  // The parameter record, or null.
  const GameParameter* GetParameter(const std::string& paramName) const;
  void PrintAllParameters() const;

  void OnGameParamRequest(Platform::Object* sender, const GameParamRequestEvent& e);
  void OnGameParamChangeRequest(Platform::Object* sender, const GameParamChangeRequestEvent& e);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  void Reflect(Platform::Visitor& v) override {
    v.Field("parameters", parameters);
    v.Method("PrintAllParameters", &GameParameterTable::PrintAllParameters);
  }

 private:
  // Loads every parameter in array order and indexes it by name (an index into
  // `parameters`, which is not resized afterwards).
  void Load();

  std::map<std::string, size_t> byName_;
  // Load order, for PrintAllParameters.
  std::vector<size_t> loaded_;
};

}  // namespace Talvo::Hestor::Common::GameParameters
