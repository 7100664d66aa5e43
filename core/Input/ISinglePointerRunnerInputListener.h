// What a listener of the runner input handler is told about the one followed pointer.
#pragma once

#include "platform/app/MathTypes.h"

namespace Talvo::Common::Input {

class ISinglePointerRunnerInputListener {
 public:
  virtual ~ISinglePointerRunnerInputListener() = default;
  virtual void OnInputStart() = 0;
  // The drag since the pointer went down, in inches of screen.
  virtual void OnDrag(Platform::Vector2 cumulativeDrag) = 0;
  virtual void OnInputEnd() = 0;
};

}  // namespace Talvo::Common::Input
