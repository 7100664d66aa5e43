// The events through which components read, change and follow game parameters without
// holding the table.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/Utility/FormattedName.h"
#include "devtools/GameParameters/GameParameterValue.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::Common::GameParameters {

// Asks the table for a value; the table answers by calling outFunction before the emit
// returns (absent when it has no parameter of that name).
struct GameParamRequestEvent {
  PLATFORM_TYPE_NAME(GameParamRequestEvent)

  std::string parameterName;
  std::function<void(const GameParameterValue&)> outFunction;

  GameParamRequestEvent(std::string parameterName,
                        std::function<void(const GameParameterValue&)> outFunction)
      : parameterName(std::move(parameterName)), outFunction(std::move(outFunction)) {}

  void Reflect(Platform::Visitor& v) { v.Field("parameterName", parameterName); }
};

// Asks the table to set a value.
struct GameParamChangeRequestEvent {
  PLATFORM_TYPE_NAME(GameParamChangeRequestEvent)

  std::string parameterName;
  GameParameterValue value;

  GameParamChangeRequestEvent(std::string parameterName, GameParameterValue value)
      : parameterName(std::move(parameterName)), value(std::move(value)) {}

  void Reflect(Platform::Visitor& v) { v.Field("parameterName", parameterName); }
};

// A tracked parameter's new value, announced by the table.
struct GameParamChangedEvent {
  PLATFORM_TYPE_NAME(GameParamChangedEvent)

  std::string parameterName;
  GameParameterValue value;

  GameParamChangedEvent(std::string parameterName, GameParameterValue value)
      : parameterName(std::move(parameterName)), value(std::move(value)) {}

  void Reflect(Platform::Visitor& v) { v.Field("parameterName", parameterName); }
};

}  // namespace Talvo::Hestor::Common::GameParameters
