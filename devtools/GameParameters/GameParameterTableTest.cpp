// Logging of parameter changes and the increment through request events.
#include "devtools/GameParameters/GameParameterTableTest.h"

#include <cstdint>

#include "core/EventBus/EventBus.h"
#include "platform/app/Log.h"

namespace Talvo::Hestor::Common::GameParameters {

namespace EB = Talvo::Hestor::Common::EventBus;

// Exercises the table purely through events: changes are listened to while enabled, and the
// increment is one read request followed by one change request.
void GameParameterTableTest::OnEnable() {
  EB::EventBus<GameParamChangedEvent>::AddListener<&GameParameterTableTest::OnGameParamChanged>(
      this);
}

void GameParameterTableTest::OnDisable() {
  EB::EventBus<GameParamChangedEvent>::RemoveListener<&GameParameterTableTest::OnGameParamChanged>(
      this);
}

void GameParameterTableTest::OnGameParamChanged(Platform::Object*, const GameParamChangedEvent& e) {
  Platform::Log::Info("Game Parameter changed " + e.parameterName + ":" + ValueText(e.value));
}

void GameParameterTableTest::Increment() {
  int32_t current = 0;
  // The answer has to arrive during Emit, because the lambda writes to the local variable by
  // reference and the next statement uses it.
  EB::EventBus<GameParamRequestEvent>::Emit(
      this,
      GameParamRequestEvent(intParamNameForIncrement, [&current](const GameParameterValue& v) {
        // An absent or non-integer value leaves 0, so the request below asks for 1; a stored 4
        // leads to 5.
        if (const auto* i = std::get_if<int32_t>(&v)) current = *i;
      }));
  EB::EventBus<GameParamChangeRequestEvent>::Emit(
      this, GameParamChangeRequestEvent(intParamNameForIncrement, current + 1));
}

}  // namespace Talvo::Hestor::Common::GameParameters
