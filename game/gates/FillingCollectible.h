// FillingCollectible: a counter on the track that shows a fill figure ("0 / 6") from the
// level start until the player reaches it.
#pragma once

#include "core/EventBus/EventSubscription.h"
#include "core/Events/LevelStartEvent.h"
#include "game/events/IInteractable.h"
#include "game/gates/GateSupport.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/TextLabel.h"

namespace Platform {
class SceneObject;
}  // namespace Platform

namespace Talvo::Game {

class FillingCollectible : public Platform::Component, public IInteractable {
  PLATFORM_TYPE_NAME(FillingCollectible)

 public:
  Platform::Ref<Platform::TextLabel> fillValueText;
  float maxFillValue = 6;

  float FillValue() const { return fillValue; }
  bool IsCollected() const { return isCollected; }

  // The player touched it: the counter hides.
  void Interact() override;
  void OnLevelStart(Platform::Object* sender, const Hestor::Common::LevelStartEvent& e);

  void OnStart() override;
  void Update() override;
  // Entering a filling gate announces the fill figure and ends the collectible.
  void OnTriggerEnter(Platform::Collider& other) override;
  void Reflect(Platform::Visitor& v) override;

 private:
  void ShowLabel(bool shown);
  void WriteLabel();
  void Collect();

  float fillValue = 0;
  // The player's scene object, from the transform the player publishes.
  Platform::Ref<Platform::SceneObject> playerTransform;
  bool isCollected = false;
  Hestor::Common::EventBus::EventSubscription<Hestor::Common::LevelStartEvent,
                                              &FillingCollectible::OnLevelStart>
      levelStart_{this};
  GateSupport::MissingReferences missing_;
};

}  // namespace Talvo::Game
