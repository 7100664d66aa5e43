// Building a configurable event from a flat name/value list.
#include "ops/Analytics/ConfigurableEvent.h"

#include <cstdio>

#include "core/EventBus/EventBus.h"
#include "platform/app/Log.h"

namespace Talvo::Hestor::Common::Ops {
namespace {

// The text of a parameter name held in an any (a std::string or a C string), if it is one.
const std::string* ParameterName(const std::any& value, std::string& storage) {
  if (const auto* s = std::any_cast<std::string>(&value)) return s;
  if (const auto* c = std::any_cast<const char*>(&value)) {
    if (!*c) return nullptr;
    storage = *c;
    return &storage;
  }
  return nullptr;
}

}  // namespace

void ConfigurableEvent::Send(const std::string& title,
                             const std::vector<std::any>& parameterDefinitions) {
  std::map<std::string, std::any> parameters;
  for (size_t i = 0; i < parameterDefinitions.size(); i += 2) {
    std::string storage;
    const std::string* name = ParameterName(parameterDefinitions[i], storage);
    const bool hasValue = i + 1 < parameterDefinitions.size() &&
                          parameterDefinitions[i + 1].has_value() &&
                          parameterDefinitions[i + 1].type() != typeid(std::nullptr_t);
    if (!name || !hasValue) {
      std::fputs("ConfigurableEvent: Invalid argument pair.\n", stdout);
      std::fflush(stdout);
      continue;
    }
    if (!parameters.emplace(*name, parameterDefinitions[i + 1]).second) {
      Platform::Log::Error("Failed to add the parameter '" + *name + "' to the event '" + title +
                           "': the name is given twice; the first value is kept.");
    }
  }
  Common::EventBus::EventBus<ConfigurableEvent>::Emit(
      nullptr, ConfigurableEvent(title, std::move(parameters)));
}

}  // namespace Talvo::Hestor::Common::Ops
