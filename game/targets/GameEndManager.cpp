// GameEndManager: laying out the end wall.
#include "game/targets/GameEndManager.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/app/Log.h"
#include "platform/app/Math.h"
#include "platform/engine/ObjectOps.h"

namespace Talvo::Game {

namespace {

// More than this per side is a data mistake, not a wall (and would stall the load).
constexpr float kMaxBricksPerSide = 1000;

// NaN and infinity fail here. Zero and negative sizes pass and simply give an empty wall, since
// the grid loops never run.
bool Usable(float size) { return std::isfinite(size) && size <= kMaxBricksPerSide; }

// Adds in 64 bits and clamps to the int32_t range, so a long wall's health stays at the limit
// instead of overflowing: 2147483640 + 10 gives 2147483647.
int32_t SaturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

}  // namespace

// Every check comes before the first brick, so bad data leaves no partial wall. Another call adds
// a further grid, with the brick count and health carrying on from the last one.
void GameEndManager::CreateGrid() {
  Platform::SceneObject* start = startTransform.get();
  if (!start) {
    Platform::Log::Error("Start Transform not set!");
    return;
  }
  GameEndObject* source = gameEndObjectTemplate.get();
  if (!source) {
    Platform::Log::Error("Failed to build the wall of '" + name() +
                         "': GameEndManager.gameEndObjectTemplate is not set.");
    return;
  }
  if (!Usable(gridSize.x) || !Usable(gridSize.y)) {
    Platform::Log::Error("Failed to build the wall of '" + name() +
                         "': GameEndManager.gridSize must be finite, at most 1000 bricks per "
                         "row and 1000 rows.");
    return;
  }
  const Platform::Vector3 origin = start->transform().position();
  for (int32_t r = 0; static_cast<float>(r) < gridSize.y; ++r) {
    for (int32_t c = 0; static_cast<float>(c) < gridSize.x; ++c) {
      const Platform::Vector3 position =
          origin + Platform::Vector3(static_cast<float>(c) * spacingX, 0, static_cast<float>(r) * spacingZ);
      GameEndObject& brick = Platform::Instantiate(*source, position, Platform::Quaternion(1, 0, 0, 0));
      counter_ += 1;
      bricks_.emplace_back(&brick);
      brick.transform().SetParent(&transform(), true);
      // Health is set before the step below, so every third brick still has the old value. With
      // start 10 and increase 5, bricks 1 to 3 get 10 and 4 to 6 get 15. The count runs across
      // rows.
      brick.health = templateStartHealth;
      if (counter_ % 3 == 0)
        templateStartHealth = SaturatingAdd(templateStartHealth, templateHealthIncreaseAmount);
    }
  }
}

// A brick that is gone reads as null and is skipped, and one at 0 health or below no longer counts
// even while its object exists.
int32_t GameEndManager::BricksStanding() const {
  int32_t standing = 0;
  for (const Platform::Ref<GameEndObject>& brick : bricks_)
    if (const GameEndObject* alive = brick.get(); alive && alive->health > 0) ++standing;
  return standing;
}

void GameEndManager::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("gameEndObjectTemplate", gameEndObjectTemplate, Platform::Required);
  v.Field("gridSize", gridSize);
  v.Field("spacingX", spacingX);
  v.Field("spacingZ", spacingZ);
  v.Field("startTransform", startTransform);
  // CreateGrid raises this field itself, so after the build it holds the health the next brick
  // would get, not the first brick's.
  v.Field("templateStartHealth", templateStartHealth);
  v.Field("templateHealthIncreaseAmount", templateHealthIncreaseAmount);
  v.Method("CreateGrid", &GameEndManager::CreateGrid);
}

}  // namespace Talvo::Game
