// ConfigurableEvent: a titled analytics event with named parameters of any type, and
// Send, which builds one from a flat list of alternating names and values.
#pragma once

#include <any>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::Common::Ops {

struct ConfigurableEvent {
  PLATFORM_TYPE_NAME(ConfigurableEvent)

  std::string title;
  // Never absent: an event built without parameters gets an empty map.
  std::map<std::string, std::any> parameters;

  explicit ConfigurableEvent(std::string title, std::map<std::string, std::any> parameters = {})
      : title(std::move(title)), parameters(std::move(parameters)) {}

  // Emits the event, without a sender, with the pairs (name, value) of the list taken at
  // indices 0-1, 2-3, ... A pair whose name is not a string, whose value is missing or
  // empty (std::any{} or nullptr), writes "ConfigurableEvent: Invalid argument pair." to
  // standard output and is skipped. A name already in the map keeps its first value, with
  // an error line in the log.
  static void Send(const std::string& title, const std::vector<std::any>& parameterDefinitions);

  void Reflect(Platform::Visitor& v) { v.Field("title", title); }
};

}  // namespace Talvo::Hestor::Common::Ops
