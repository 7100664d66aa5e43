// GateStar: one star of a filling gate, shown unfilled until its share of bricks is in.
#pragma once

#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Platform {
class SceneObject;
}  // namespace Platform

namespace Talvo::Game {

class GateStar : public Platform::Component {
  PLATFORM_TYPE_NAME(GateStar)

 public:
  Platform::Ref<Platform::SceneObject> filledStar;
  Platform::Ref<Platform::SceneObject> unfilledStar;

  // Shows the filled star; the unfilled one stays as it is (the filled one covers it).
  void FillStar();

  void OnStart() override;
  void Reflect(Platform::Visitor& v) override;
};

}  // namespace Talvo::Game
