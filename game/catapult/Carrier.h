// Carrier: a tray of balls behind the catapult; its spawn points are where balls wait,
// and their count is the carrier's size.
#pragma once

#include <vector>

#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Game {

class Carrier : public Platform::Component {
  PLATFORM_TYPE_NAME(Carrier)

 public:
  std::vector<Platform::Ref<Platform::SceneObject>> bulletSpawnTransforms;

  void Reflect(Platform::Visitor& v) override {
    Component::Reflect(v);
    v.Field("bulletSpawnTransforms", bulletSpawnTransforms);
  }
};

}  // namespace Talvo::Game
