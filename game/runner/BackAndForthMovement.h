// BackAndForthMovement: moves its object between its start position and an offset from
// it, pausing at each end.
#pragma once

#include "platform/app/MathTypes.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Game {

class BackAndForthMovement : public Platform::Component {
  PLATFORM_TYPE_NAME(BackAndForthMovement)

 public:
  // Units per second.
  float moveSpeed = 5;
  // The far end is the start position plus (xOffSet, 0, zOffSet).
  float xOffSet = 0;
  float zOffSet = 0;
  // Seconds of pause at each end.
  float waitTime = 1;

  bool MovingToEnd() const { return movingToEnd; }

  void OnStart() override;
  void Update() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  Platform::Vector3 startPosition{0, 0, 0};
  Platform::Vector3 endPosition{0, 0, 0};
  bool movingToEnd = true;
  float waitTimer = 0;
};

}  // namespace Talvo::Game
