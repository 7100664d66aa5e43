// Ends the level it belongs to after a while, as the game flow does when the player
// reaches the end of the track: declares the end to the progression manager and asks the
// active loader for what comes next. Placeholder levels use it until the game flow exists.
#pragma once

#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Hestor::Common::LevelManagement {

class EndLevelAfterSeconds final : public Platform::Component {
  PLATFORM_TYPE_NAME(EndLevelAfterSeconds)

 public:
  // Game time from the component's first frame to the end of the level.
  float seconds = 1;
  bool isSuccess = true;

  void Update() override;
  void Reflect(Platform::Visitor& v) override {
    v.Field("seconds", seconds);
    v.Field("isSuccess", isSuccess);
  }

 private:
  float elapsed_ = 0;
  bool ended_ = false;
};

}  // namespace Talvo::Hestor::Common::LevelManagement
