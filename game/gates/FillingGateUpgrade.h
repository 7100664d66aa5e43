// FillingGateUpgrade: the upgrade a filling gate grants for one, two and three stars.
#pragma once

#include <string>

#include "game/events/GameNames.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"

namespace Talvo::Game {

class FillingGateUpgrade : public Platform::Component {
  PLATFORM_TYPE_NAME(FillingGateUpgrade)

 public:
  std::string upgradeName = "Upgrade Name";
  float value1 = 0;
  float value2 = 0;
  float value3 = 0;

  void Reflect(Platform::Visitor& v) override {
    Component::Reflect(v);
    v.Field("upgradeName", upgradeName, Platform::OneOf(UpgradeNames::All));
    v.Field("value1", value1);
    v.Field("value2", value2);
    v.Field("value3", value3);
  }
};

}  // namespace Talvo::Game
