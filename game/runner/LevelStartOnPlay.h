// LevelStartOnPlay: sends the level start by itself a moment after the scene begins, for
// test tracks and level previews that have no start screen.
#pragma once

#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Game {

class LevelStartOnPlay : public Platform::Component {
  PLATFORM_TYPE_NAME(LevelStartOnPlay)

 public:
  // Game seconds from the component's first frame to the level start.
  float delay = 0.5f;

  bool HasStarted() const { return started_; }

  void Update() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  float elapsed_ = 0;
  bool started_ = false;
};

}  // namespace Talvo::Game
