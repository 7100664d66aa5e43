// EndingCelebration: the ending screen's moment. When the screen opens it rates the wall
// (1 to 3 stars from the share of its bricks broken, against the level's StarThresholds),
// bursts confetti, pops the stars in one after another with a sound, then starts the
// reward count-up and shows the claim button.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/feedback/RewardCountUp.h"
#include "platform/assets/Visitor.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace Talvo::Game {

// On the level (its end wall): the shares of the wall's bricks broken that earn two and
// three stars; one star is earned by reaching the wall.
class StarThresholds final : public Platform::Component {
  PLATFORM_TYPE_NAME(StarThresholds)

 public:
  float twoStars = 0.3f;
  float threeStars = 0.6f;

  int32_t StarsFor(float brokenShare) const;

  void Reflect(Platform::Visitor& v) override;
};

class EndingCelebration final : public Platform::Component {
  PLATFORM_TYPE_NAME(EndingCelebration)

 public:
  std::vector<Platform::Ref<Platform::RectTransform>> stars;  // three slots, left to right
  Platform::Ref<Platform::RectTransform> confetti;            // where the pieces fly
  Platform::Ref<RewardCountUp> countUp;                       // enabled once the stars are in
  Platform::Ref<Platform::SceneObject> claim;                 // shown after the count-up
  std::string starSound;
  float firstStarDelay = 0.35f;
  float starInterval = 0.4f;
  float claimDelay = 1.1f;  // after the count-up starts
  int32_t confettiPieces = 36;

  int32_t Stars() const { return stars_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  struct Piece {
    Platform::Ref<Platform::RectTransform> rect;
    Platform::Vector2 position, velocity;
  };
  void Build();
  static int32_t Rate();

  bool built_ = false;
  int32_t stars_ = 0;
  float clock_ = 0;
  std::vector<Platform::Ref<Platform::SceneObject>> gold_;  // one per slot
  std::vector<Piece> pieces_;
  std::shared_ptr<const Platform::AudioClip> clip_;
  Platform::Ref<Platform::AudioSource> source_;
};

}  // namespace Talvo::Game
