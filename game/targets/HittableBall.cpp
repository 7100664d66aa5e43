// HittableBall: growing number, looks, and the flight onto the carrier.
#include "game/targets/HittableBall.h"

#include <string>

#include "core/EventBus/EventBus.h"
#include "core/Utility/NumberText.h"
#include "game/catapult/Bullet.h"
#include "game/catapult/CarrierManager.h"
#include "game/events/BallCollectibleCollectedEvent.h"
#include "game/targets/TargetEffects.h"
#include "platform/app/Log.h"
#include "platform/engine/ObjectOps.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TransformTweens.h"

namespace Talvo::Game {

namespace Effects = TargetEffects;

namespace {

// Where a picked-up ball flies: the carrier in use, or nowhere when the scene has none.
Platform::Transform* CurrentCarrierTransform() {
  // A missing manager and an unset carrier both end in null, which OnCollected turns into a jump
  // on the spot.
  CarrierManager* manager = CarrierManager::Instance();
  if (!manager) return nullptr;
  Carrier* carrier = manager->currentCarrier.get();
  return carrier ? &carrier->transform() : nullptr;
}

}  // namespace

void HittableBall::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("value", value);
  v.Field("collectibleMeshes", collectibleMeshes);
  v.Field("valueText", valueText);
  v.Field("collectingParticle", collectingParticle);
  v.Field("changeParticle", changeParticle);
  v.Field("destroyTime", destroyTime);
  v.Field("ballsToSpawn", ballsToSpawn, Platform::Required);
  v.Method("OnCollected", &HittableBall::OnCollected);
}

// The starting number and look are set here, and the rest scale is stored before any punch can
// distort it. A value without a matching look switches none on.
void HittableBall::OnCreate() {
  Effects::ShowNumber(valueText.get(), value);
  ballScale = transform().localScale();
  if (value >= 0 && static_cast<size_t>(value) < collectibleMeshes.size()) {
    if (Platform::SceneObject* look = collectibleMeshes[static_cast<size_t>(value)].get())
      look->SetActive(true);
  }
}

// Only switches the last look on and hides no other. After an overshoot that is enough, because
// ShowOnly has already hidden the looks when the index lies past the list.
void HittableBall::ShowCapped() {
  value = kMaxValue;
  // Look 39 exists only when the list holds at least 40 entries.
  if (collectibleMeshes.size() >= static_cast<size_t>(kMaxValue)) {
    if (Platform::SceneObject* look = collectibleMeshes[kMaxValue - 1].get()) look->SetActive(true);
  }
  Effects::ShowNumber(valueText.get(), value);
}

void HittableBall::ShowOnly(int32_t index) {
  for (size_t i = 0; i < collectibleMeshes.size(); ++i) {
    if (Platform::SceneObject* look = collectibleMeshes[i].get())
      look->SetActive(static_cast<int64_t>(i) == index);
  }
}

void HittableBall::OnHit(int bulletPower) {
  Effects::Punch(punch_, transform(), ballScale);
  // At the cap a hit still punches the ball, but the number no longer grows.
  if (value >= kMaxValue) {
    ShowCapped();
    return;
  }
  value += bulletPower;
  Effects::ShowNumber(valueText.get(), value);
  // Plays when the new value is 4, 9, 14 and so on. Only the value landed on counts: going from 3
  // to 5 skips 4 and plays nothing.
  if ((static_cast<int64_t>(value) + 1) % 5 == 0) {
    if (auto* particle = changeParticle.get()) particle->Play();
  }
  ShowOnly(value);
}

// Brings back a value that a hit carried over the cap: 38 plus power 5 is 43, shown as such by
// OnHit, and becomes 40 here.
void HittableBall::Update() {
  if (value > kMaxValue) ShowCapped();
}

// Switching the collider off first keeps the ball from being touched again during its flight. The
// flight and the destruction follow even when no ball exists for the value, so the pick-up still
// leaves the track.
void HittableBall::OnCollected() {
  if (auto* particle = collectingParticle.get()) particle->Play();
  if (auto* collider = GetComponent<Platform::Collider>()) collider->SetEnabled(false);
  Effects::SetLabelVisible(valueText.get(), false);

  // A number without a ball of its power emits nothing rather than reading past the list.
  const bool known = value >= 1 && static_cast<size_t>(value) <= ballsToSpawn.size() &&
                     ballsToSpawn[static_cast<size_t>(value) - 1];
  if (known) {
    // The list starts at power 1, so value 7 takes entry 6.
    Hestor::Common::EventBus::EventBus<BallCollectibleCollectedEvent>::Emit(
        this, BallCollectibleCollectedEvent(ballsToSpawn[static_cast<size_t>(value) - 1], value));
  } else {
    Platform::Log::Error("Failed to collect '" + name() + "': HittableBall.ballsToSpawn has no ball for value " +
                         Hestor::Common::Utility::NumberText::Integer(value) + " (it holds " +
                         Hestor::Common::Utility::NumberText::Integer(
                             static_cast<int64_t>(ballsToSpawn.size())) +
                         " entries).");
  }

  Platform::Transform& self = transform();
  Platform::Transform* carrier = CurrentCarrierTransform();
  // The carrier's position is read once, so the ball flies to where the carrier was at pick-up and
  // does not follow it.
  const Platform::Vector3 end = carrier ? carrier->position() : self.position();
  // Runs as long as the jump, so the ball has shrunk to nothing when it lands.
  Platform::DOScale(self, 0.0f, destroyTime).SetLink(this);
  // Landed destroys the object on completion, which makes destroyTime the whole life left after
  // pick-up.
  Platform::DOJump(self, end, 3, 1, destroyTime).SetLink(this).OnComplete(this, &HittableBall::Landed);
}

void HittableBall::Landed() { Platform::Destroy(&sceneObject()); }

}  // namespace Talvo::Game
