// The stacker's play: a block slides from side to side above the tower; a tap drops it.
// What overlaps the block below stays (the overhang is cut away) and the next block is as
// wide as what stayed; a block that misses the tower ends the try. The level is won when
// the tower is `height` blocks tall.
#pragma once

#include <cstdint>

#include "platform/app/MathTypes.h"
#include "platform/engine/Callbacks.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Stacker {

class LevelRules;

// The result of dropping a block at `x` with `width` on a top block at `topX` with
// `topWidth`: the part that stays (its centre and width), or a width of 0 for a miss.
struct Cut {
  float x = 0;
  float width = 0;
};
Cut CutBlock(float x, float width, float topX, float topWidth);

class StackGoal final : public Platform::Component {
  PLATFORM_TYPE_NAME(StackGoal)

 public:
  // The full-screen button that drops the block, and the "3 / 7" label.
  Platform::Ref<Platform::Button> dropButton;
  Platform::Ref<Platform::Text> label;
  float blockHeight = 0.5f;
  // Called once when the tower is tall enough, and when a block misses. Listeners are
  // removed by whoever added them.
  Platform::Callbacks<> reached;
  Platform::Callbacks<> missed;

  // Starts a tower on the level's base with the level's rules; blocks are children of the
  // rules' object, so unloading the level removes them.
  void Begin(LevelRules& rules);
  // How far the sliding block would be from the top block's centre after `seconds`.
  float OffsetAfter(double seconds) const;
  float topWidth() const { return topWidth_; }
  int32_t placed() const { return placed_; }

  void OnStart() override;
  void Update() override;
  void OnDestroy() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  void Drop();
  void SpawnSlider();
  Platform::SceneObject& MakeBlock(const char* name, float x, float width, int32_t row);
  void ShowProgress();

  Platform::Ref<Platform::SceneObject> slider_;
  Platform::Ref<Platform::SceneObject> parent_;
  Platform::UIEvent<>::Handle dropHandle_{};
  float x_ = 0, direction_ = 1;
  float topX_ = 0, topWidth_ = 0;
  float speed_ = 2, range_ = 2.5f;
  int32_t placed_ = 0, height_ = 5;
  bool playing_ = false;
};

}  // namespace Stacker
