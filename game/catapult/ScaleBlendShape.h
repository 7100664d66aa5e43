// ScaleBlendShape: gives the skinned mesh on its object a named blend shape that scales
// the mesh about a pivot at weight 100, so that data can widen a primitive (the spoon's
// "Key 1"). The renderer gets a mesh of its own; the shared primitive stays as it is.
#pragma once

#include <string>

#include "platform/app/Math.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Game {

class ScaleBlendShape : public Platform::Component {
  PLATFORM_TYPE_NAME(ScaleBlendShape)

 public:
  std::string shapeName = "Key 1";
  // The mesh's scale at weight 100, per local axis.
  Platform::Vector3 scale{2, 1, 1};
  // The point of the mesh (local space) that stays in place.
  Platform::Vector3 pivot{0, 0, 0};

  void OnCreate() override;
  void Reflect(Platform::Visitor& v) override {
    Component::Reflect(v);
    v.Field("shapeName", shapeName);
    v.Field("scale", scale);
    v.Field("pivot", pivot);
  }
};

}  // namespace Talvo::Game
