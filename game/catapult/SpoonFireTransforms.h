// SpoonFireTransforms: a list of cup positions kept on a spoon for reference; it has no
// behaviour of its own.
#pragma once

#include <vector>

#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Game {

class SpoonFireTransforms : public Platform::Component {
  PLATFORM_TYPE_NAME(SpoonFireTransforms)

 public:
  void Reflect(Platform::Visitor& v) override {
    Component::Reflect(v);
    v.Field("spoonFireTransforms", spoonFireTransforms);
  }

 private:
  std::vector<Platform::Ref<Platform::SceneObject>> spoonFireTransforms;
};

}  // namespace Talvo::Game
