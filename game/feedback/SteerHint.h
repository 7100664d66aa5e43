// SteerHint: on a tutorial level, the "hold and drag" hint of the gameplay screen. It shows
// when play starts, hides once the player has dragged sideways a tenth of the screen's width,
// and shows again after some seconds without steering; its hand swings left and right.
#pragma once

#include "core/Input/ISinglePointerRunnerInputListener.h"
#include "core/Input/SinglePointerRunnerInputHandler.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace Talvo::Game {

class SteerHint final : public Platform::Component,
                        public Talvo::Common::Input::ISinglePointerRunnerInputListener {
  PLATFORM_TYPE_NAME(SteerHint)

 public:
  Platform::Ref<Platform::SceneObject> hint;  // shown and hidden: the caption and the hand
  // Swings about its parent's centre: its own position is the swing's, so the data places it
  // through a parent.
  Platform::Ref<Platform::RectTransform> hand;
  Platform::Ref<Talvo::Common::Input::SinglePointerRunnerInputHandler> input;
  float dragScreenShare = 0.1f;  // sideways travel, as a share of the screen width, that hides it
  float idleSeconds = 5;         // without steering, after which it shows again
  float swingWidth = 260;        // the hand's travel either side, in canvas units
  float swingSeconds = 1.6f;     // one swing left, right and back
  // Off: the hint shows on every level (for a test scene without a level database).
  bool tutorialLevelsOnly = true;

  bool Showing() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Reflect(Platform::Visitor& v) override;

  void OnInputStart() override;
  void OnDrag(Platform::Vector2 cumulativeDrag) override;
  void OnInputEnd() override {}

 private:
  void Show(bool on);

  bool active_ = false;  // on a level that teaches
  float idle_ = 0;
  float travel_ = 0;     // pixels dragged sideways since the hint last showed
  float lastDragX_ = 0;  // inches, since the pointer went down
  float clock_ = 0;
};

}  // namespace Talvo::Game
