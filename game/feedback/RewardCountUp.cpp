// The reward count-up of the ending screen.
#include "game/feedback/RewardCountUp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/Utility/NumberText.h"
#include "platform/tween/ValueTweens.h"

namespace Talvo::Game {

// Counts a label up to the level's reward with a delayed, eased tween. Each step goes through
// Show, which stores the progress and writes the text built by TextAt; Finish writes the last
// value. Disabling kills the tween, and enabling starts the count again from zero.
std::string RewardCountUp::TextAt(float u) const {
  const LevelCompletedUI* source = reward.get();
  const int64_t total = source ? source->earnedMoneyInLevel : 0;
  // Rounded down until the end: a total of 250 shows 125 at u = 0.5 and 249 at 0.999, and 250 only
  // at 1.
  u = std::clamp(u, 0.0f, 1.0f);
  // The reward is read every step, so a coin that still lands during the count is counted.
  const auto shown =
      u >= 1.0f ? total : static_cast<int64_t>(std::floor(static_cast<double>(total) * u));
  return prefix + Hestor::Common::Utility::NumberText::Integer(shown);
}

void RewardCountUp::Show(float u) {
  progress_ = u;
  if (Platform::Text* label = text.get()) label->SetText(TextAt(u));
}

void RewardCountUp::OnEnable() {
  running_.Kill();
  // Fills the label for the length of the delay and resets progress_, where the tween starts.
  Show(0);
  if (!(duration > 0)) {
    Show(1);
    return;
  }
  running_ =
      Platform::TweenTo([this] { return progress_; }, [this](float u) { Show(u); }, 1.0f, duration)
          .SetDelay(std::max(delay, 0.0f))
          .SetEase(Platform::Ease::OutCubic)
          .SetLink(this, Platform::LinkBehaviour::KillOnDisable)
          .OnComplete(this, &RewardCountUp::Finish);
}

void RewardCountUp::Finish() {
  Show(1);
}

void RewardCountUp::OnDisable() {
  running_.Kill();
}

void RewardCountUp::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("text", text, Platform::Required);
  v.Field("reward", reward, Platform::Required);
  v.Field("duration", duration);
  v.Field("delay", delay);
  v.Field("prefix", prefix);
}

}  // namespace Talvo::Game
