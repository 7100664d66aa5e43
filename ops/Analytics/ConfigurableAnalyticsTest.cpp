// The configurable event's test driver.
#include "ops/Analytics/ConfigurableAnalyticsTest.h"

#include <any>
#include <map>

#include "core/EventBus/EventBus.h"
#include "core/Utility/NumberText.h"
#include "ops/Analytics/ConfigurableEvent.h"
#include "platform/app/Log.h"
#include "platform/engine/SceneObject.h"

namespace Talvo::Hestor::Common::Ops {

// Pairs two parallel lists by index into a name-to-value map and emits it as one event under the
// title. The lists are checked first, so a parameter without a name stops the launch before
// anything is sent.
void ConfigurableAnalyticsTest::LaunchEvent() {
  // Surplus names are allowed: with three names and two parameters, the third name is ignored.
  if (parameterNames.size() < parameters.size()) {
    Platform::Log::Error("Failed to launch the event '" + title + "' of '" + sceneObject().name() +
                         "': ConfigurableAnalyticsTest has " +
                         Utility::NumberText::Integer(static_cast<int64_t>(parameters.size())) +
                         " parameters but only " +
                         Utility::NumberText::Integer(static_cast<int64_t>(parameterNames.size())) +
                         " parameterNames. Give each parameter a name.");
    return;
  }
  std::map<std::string, std::any> map;
  for (size_t i = 0; i < parameters.size(); ++i) {
    // emplace does not overwrite: names a, a with values 1, 2 log an error and still send the
    // event, with a = 1.
    if (!map.emplace(parameterNames[i], parameters[i]).second) {
      Platform::Log::Error("Failed to add the parameter '" + parameterNames[i] + "' of '" +
                           sceneObject().name() + "' to the event '" + title +
                           "': the name is given twice; the first value is kept.");
    }
  }
  // The values are held as std::string inside std::any, so a listener has to cast to exactly that
  // type.
  Common::EventBus::EventBus<ConfigurableEvent>::Emit(this,
                                                      ConfigurableEvent(title, std::move(map)));
}

void ConfigurableAnalyticsTest::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("title", title);
  v.Field("parameterNames", parameterNames);
  v.Field("parameters", parameters);
  v.Method("LaunchEvent", &ConfigurableAnalyticsTest::LaunchEvent);
}

}  // namespace Talvo::Hestor::Common::Ops
