// ScreenPlacement: puts one panel where each screen wants it and glides it there when the
// screen changes — the reward panel sits small in the gameplay HUD, where the player sees
// "+ N" grow, and moves to the middle of the ending screen. Under no listed screen it hides.
#pragma once

#include <utility>
#include <vector>

#include "platform/app/MathTypes.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"

namespace Talvo::Game {

struct ScreenSpot {
  Platform::Ref<Platform::SceneObject> screen;  // the spot applies while this is active
  Platform::Vector2 anchor{0.5f, 0.5f};         // anchor and pivot of the panel
  Platform::Vector2 position{0, 0};             // anchored position, canvas units
  float scale = 1;
  void Reflect(Platform::Visitor& v);
};

class ScreenPlacement final : public Platform::Component {
  PLATFORM_TYPE_NAME(ScreenPlacement)

 public:
  std::vector<ScreenSpot> spots;              // the first whose screen is active wins
  Platform::Ref<Platform::SceneObject> content;  // shown only while a spot applies
  float moveSeconds = 0.35f;

  // The index of the spot in force, or -1.
  int ActiveSpot() const;

  void Update() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  void Place(const ScreenSpot& spot, float u);

  int current_ = -2;  // none decided yet
  float moving_ = 0;
  Platform::Vector2 fromAnchor_{0.5f, 0.5f};
  Platform::Vector2 fromPosition_{0, 0};
  float fromScale_ = 1;
  // Labels keep their font size under a scaled parent, so the panel scales them itself.
  std::vector<std::pair<Platform::Ref<Platform::Text>, float>> labels_;
  bool labelsKnown_ = false;
};

}  // namespace Talvo::Game
