// HitOnTimer: a stand-in thrower for test tracks and benchmarks. Every `interval` seconds
// of game time (after `startDelay`) it hits the next object of `targets` that still
// stands, in turn, with `power`, the way a thrown ball does. `hitsPerRound` hits go out
// per round. The children of `childrenOf` entries count as targets too (an end wall's
// bricks, made at run time).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Talvo::Game {

class HitOnTimer : public Platform::Component {
  PLATFORM_TYPE_NAME(HitOnTimer)

 public:
  std::vector<Platform::Ref<Platform::SceneObject>> targets;
  std::vector<Platform::Ref<Platform::SceneObject>> childrenOf;
  int32_t power = 1;
  float interval = 0.5f;
  float startDelay = 0;
  int32_t hitsPerRound = 1;

  // Hits the next standing target once; false when none is left.
  bool HitNext();
  int64_t hits() const { return hits_; }

  void OnStart() override;
  void Update() override;

  void Reflect(Platform::Visitor& v) override;

 private:
  void Gather();

  std::vector<Platform::SceneObject*> candidates_;
  double next_ = 0;
  size_t cursor_ = 0;
  int64_t hits_ = 0;
};

}  // namespace Talvo::Game
