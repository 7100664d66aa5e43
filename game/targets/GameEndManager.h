// GameEndManager: builds the end wall before its first frame, a grid of numbered bricks
// whose health rises one step after every third brick.
#pragma once

#include <cstdint>
#include <vector>

#include "game/targets/GameEndObject.h"
#include "platform/app/MathTypes.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Talvo::Game {

class GameEndManager : public Platform::Component {
  PLATFORM_TYPE_NAME(GameEndManager)

 public:
  Platform::Ref<GameEndObject> gameEndObjectTemplate;
  // x: bricks per row, y: rows. Compared as floats, so a fractional size adds one more.
  Platform::Vector2 gridSize{3, 10};
  float spacingX = 1;
  float spacingZ = 1;
  // The first brick; rows run along +z, columns along +x.
  Platform::Ref<Platform::SceneObject> startTransform;
  int32_t templateStartHealth = 0;
  int32_t templateHealthIncreaseAmount = 0;

  void CreateGrid();
  int32_t counter() const { return counter_; }
  // The bricks this wall built that still stand (health above 0): what the ending's stars
  // and the autoplay tally read, apart from anything else that ends the level.
  int32_t BricksStanding() const;

  void OnStart() override { CreateGrid(); }

  void Reflect(Platform::Visitor& v) override;

 private:
  int32_t counter_ = 0;
  std::vector<Platform::Ref<GameEndObject>> bricks_;
};

}  // namespace Talvo::Game
