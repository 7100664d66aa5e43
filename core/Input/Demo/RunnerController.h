// RunnerController: the framework's example listener of the runner input handler. It moves
// its object sideways towards a target within limits, following the drag with smoothing;
// past a limit the pivot follows the limit, so dragging back moves away from it at once.
#pragma once

#include "core/Input/ISinglePointerRunnerInputListener.h"
#include "core/Input/SinglePointerRunnerInputHandler.h"
#include "platform/app/MathTypes.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Common::Input::Demo::Drag {

class RunnerController : public Platform::Component, public ISinglePointerRunnerInputListener {
  PLATFORM_TYPE_NAME(RunnerController)

 public:
  Platform::Ref<SinglePointerRunnerInputHandler> singlePointerRunnerInputHandler;
  // World units of movement per inch of drag.
  float inputSensitivity = 5.5f;
  // Smoothing rate per second.
  float lerpSpeed = 12;
  // Lowest (x) and highest (y) allowed world x.
  Platform::Vector2 platformLimits{-4.5f, 4.5f};

  void OnInputStart() override;
  void OnDrag(Platform::Vector2 cumulativeDrag) override;
  void OnInputEnd() override {}
  void UpdatePivots(float posX, float dragX);

  float PivotPosX() const { return _pivotPosX; }
  float PivotDragX() const { return _pivotDragX; }
  float TargetPosX() const { return _targetPosX; }

  void OnCreate() override;
  void Update() override;
  void OnDestroy() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  float _pivotPosX = 0;
  float _pivotDragX = 0;
  float _targetPosX = 0;
};

}  // namespace Talvo::Common::Input::Demo::Drag
