// A bench-test component for the game parameter table: logs every announced change and
// raises an integer parameter by one through the request events.
#pragma once

#include <string>

#include "devtools/GameParameters/GameParamEvents.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Hestor::Common::GameParameters {

class GameParameterTableTest : public Platform::Component {
  PLATFORM_TYPE_NAME(GameParameterTableTest)

 public:
  std::string intParamNameForIncrement = "interstitialStartLevel";

  void Increment();
  void OnGameParamChanged(Platform::Object* sender, const GameParamChangedEvent& e);

  void OnEnable() override;
  void OnDisable() override;

  void Reflect(Platform::Visitor& v) override {
    v.Field("intParamNameForIncrement", intParamNameForIncrement);
    v.Method("Increment", &GameParameterTableTest::Increment);
  }
};

}  // namespace Talvo::Hestor::Common::GameParameters
