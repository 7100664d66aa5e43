// LevelView: the level-number label, "Level " and the level number the player sees (the
// active loader's virtual index + 1), set once, before the component's first frame.
#pragma once

#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace Talvo::Game {

class LevelView final : public Platform::Component {
  PLATFORM_TYPE_NAME(LevelView)

 public:
  void OnStart() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  // Set per scene.
  Platform::Ref<Platform::Text> levelText;
};

}  // namespace Talvo::Game
