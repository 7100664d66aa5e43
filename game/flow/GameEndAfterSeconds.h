// GameEndAfterSeconds: ends the run of a level that has no end wall yet. Placed on the
// gameplay screen, it counts game time from the screen's first frame and then announces
// GameEndEvent once, exactly as touching the wall would.
#pragma once

#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Game {

class GameEndAfterSeconds final : public Platform::Component {
  PLATFORM_TYPE_NAME(GameEndAfterSeconds)

 public:
  float seconds = 10;

  void Update() override;
  void Reflect(Platform::Visitor& v) override {
    Component::Reflect(v);
    v.Field("seconds", seconds);
  }

 private:
  float elapsed_ = 0;
  bool ended_ = false;
};

}  // namespace Talvo::Game
