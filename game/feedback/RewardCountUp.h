// RewardCountUp: when the ending screen shows, its reward label counts up from zero to the
// level's reward instead of showing the sum at once; the last frame shows the exact reward.
#pragma once

#include <string>

#include "game/flow/LevelCompletedUI.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace Talvo::Game {

class RewardCountUp final : public Platform::Component {
  PLATFORM_TYPE_NAME(RewardCountUp)

 public:
  Platform::Ref<Platform::Text> text;
  Platform::Ref<LevelCompletedUI> reward;  // whose earnedMoneyInLevel is counted to
  float duration = 0.9f;
  float delay = 0.2f;  // lets the screen appear before the number moves
  std::string prefix = "+ ";

  // The text shown `u` of the way through (0 to 1): eases out, so it slows toward the end.
  std::string TextAt(float u) const;

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  void Show(float u);
  void Finish();

  float progress_ = 0;
  Platform::Tween running_;
};

}  // namespace Talvo::Game
