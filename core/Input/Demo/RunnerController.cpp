// Sideways movement towards the dragged target, within the platform's limits.
#include "core/Input/Demo/RunnerController.h"

#include <algorithm>

#include "platform/app/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Talvo::Common::Input::Demo::Drag {

// Input callbacks only set a target x, and Update eases the object towards it on each frame. The
// target starts at the object's own x, so nothing moves before the first drag. OnDrag measures
// from a pivot, a pair of world x and drag x that OnInputStart and the limits reset.
void RunnerController::OnCreate() {
  _targetPosX = transform().position().x;
  if (SinglePointerRunnerInputHandler* handler = singlePointerRunnerInputHandler.get()) {
    handler->AddListener(this);
  } else {
    Platform::Log::Error("Failed to listen for input on '" + name() +
                         "': RunnerController.singlePointerRunnerInputHandler is not set.");
  }
}

void RunnerController::OnDestroy() {
  if (SinglePointerRunnerInputHandler* handler = singlePointerRunnerInputHandler.get())
    handler->RemoveListener(this);
}

void RunnerController::Update() {
  Platform::Vector3 position = transform().position();
  // Capped at 1 so that a long frame lands on the target instead of passing it: at rate 12, 0.02 s
  // covers 0.24 of the gap, while 0.1 s gives 1.2, cut to 1.
  float t = std::clamp(lerpSpeed * Platform::Time::deltaTime(), 0.0f, 1.0f);
  position.x += (_targetPosX - position.x) * t;
  transform().SetPosition(position);
}

void RunnerController::OnInputStart() {
  UpdatePivots(transform().position().x, 0);
}

void RunnerController::OnDrag(Platform::Vector2 cumulativeDrag) {
  float aim = _pivotPosX + (cumulativeDrag.x - _pivotDragX) * inputSensitivity;
  if (aim < platformLimits.x) {
    UpdatePivots(platformLimits.x, cumulativeDrag.x);
    _targetPosX = platformLimits.x;
  } else if (aim > platformLimits.y) {
    // With the defaults and a pivot of 0, a 1 inch drag aims at 5.5, so the pivot becomes 4.5 at 1
    // inch; dragging back to 0.9 then aims at 3.95.
    UpdatePivots(platformLimits.y, cumulativeDrag.x);
    _targetPosX = platformLimits.y;
  } else {
    _targetPosX = aim;
  }
}

void RunnerController::UpdatePivots(float posX, float dragX) {
  _pivotPosX = posX;
  _pivotDragX = dragX;
}

void RunnerController::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("singlePointerRunnerInputHandler", singlePointerRunnerInputHandler);
  v.Field("inputSensitivity", inputSensitivity);
  v.Field("lerpSpeed", lerpSpeed);
  v.Field("platformLimits", platformLimits);
}

}  // namespace Talvo::Common::Input::Demo::Drag
