// Tower: health, thrown bricks, blasts and the collapse.
#include "game/targets/Tower.h"

#include <string>

#include "core/EventBus/EventBus.h"
#include "game/events/CollapseEvent.h"
#include "game/targets/FlyingBrick.h"
#include "game/targets/TargetEffects.h"
#include "platform/app/Log.h"
#include "platform/app/Math.h"
#include "platform/app/Random.h"
#include "platform/engine/ObjectOps.h"

namespace Talvo::Game {

namespace Effects = TargetEffects;

namespace {
// Turns hits into lost health, thrown bricks and finally the tower's removal. OnHit drives it:
// each hit lowers the health and throws template copies, and under the health threshold it also
// uses up the brick list. Collapse depends on how many bricks are left, not on health reaching
// zero. OnCreate has to run before the first hit, because it records the scale that each punch is
// given.
constexpr float kBlastLifetime = 7.0f;
}

void Tower::OnCreate() {
  towerScale = transform().localScale();
  Effects::ShowNumber(towerHealthText.get(), towerHealth);
}

// A health of exactly 0 still shows; the label goes only once a hit has taken it below zero.
void Tower::Update() {
  if (towerHealth < 0) Effects::SetLabelVisible(towerHealthText.get(), false);
}

// Only announces the event; the tower keeps its bricks and health, and Collapse is not called from
// here.
void Tower::Collide() {
  Hestor::Common::EventBus::EventBus<CollapseEvent>::Emit(this, CollapseEvent(name_));
}

void Tower::ThrowTemplate() {
  Platform::SceneObject* source = brickTemplate.get();
  Platform::SceneObject* floor = floorTransform.get();
  if (source && floor) {
    FlyingBrick::Send(*source, floor->transform(), sceneObject());
  } else if (!templateReported_) {
    // One hit can ask for several throws, so the flag keeps a missing reference to a single error
    // per tower.
    templateReported_ = true;
    Platform::Log::Error("Failed to throw a brick of '" + name() + "': Tower." +
                         (source ? "floorTransform" : "brickTemplate") + " is not set.");
  }
}

void Tower::OnHit(int bulletPower) {
  Effects::Punch(punch_, transform(), towerScale);
  towerHealth -= bulletPower;
  Effects::ShowNumber(towerHealthText.get(), towerHealth);

  const int throws = bulletPower + 2;
  // Tests the health after the hit: with a threshold of 50, power 3 takes 53 to 50 and removes
  // nothing, while 52 drops to 49 and removes up to 5 bricks.
  if (towerHealth < collapsingStartHealth) {
    for (int i = 0; i < throws; ++i) {
      if (bricks.empty()) break;
      const auto index =
          static_cast<size_t>(Platform::Random::Range(0, static_cast<int32_t>(bricks.size())));
      Platform::SceneObject* brick = bricks[index].get();
      ThrowTemplate();
      // Erased before the null check, so an entry whose object is gone also leaves the list and
      // counts toward the collapse.
      bricks.erase(bricks.begin() + static_cast<ptrdiff_t>(index));
      if (!brick) continue;
      Effects::SpawnTimed(brickBlastParticle, brick->transform().position(),
                          brick->transform().rotation(), kBlastLifetime);
      brick->SetActive(false);
      Platform::Destroy(brick, 0.1f);
    }
  } else {
    for (int i = 0; i < throws; ++i) ThrowTemplate();
  }

  // Runs after either branch, so a tower set up with 25 bricks or fewer collapses on its first
  // hit, whatever its health.
  if (static_cast<int32_t>(bricks.size()) <= kCollapseBrickCount) Collapse();
}

void Tower::Collapse() {
  if (Platform::SceneObject* held = collectible.get()) {
    if (!Effects::Release(*held, sceneObject()))
      Platform::Log::Error("Failed to drop '" + held->name() + "' from '" + name() +
                           "': Tower.collectible has no GroundCheck.");
  }
  if (Platform::SceneObject* top = roof.get()) {
    Effects::SpawnTimed(brickBlastParticle, top->transform().position() + Platform::Vector3(0, 2, 0),
                        top->transform().rotation(), kBlastLifetime);
  }
  // Comes last because the steps above still use the tower's object and references; a failed
  // release is logged and does not stop the collapse.
  Platform::Destroy(&sceneObject());
}

void Tower::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("towerHealth", towerHealth);
  v.Field("towerHealthText", towerHealthText);
  v.Field("collapsingStartHealth", collapsingStartHealth);
  v.Field("bricks", bricks, Platform::Required);
  v.Field("floorTransform", floorTransform, Platform::Required);
  v.Field("collectible", collectible);
  v.Field("brickTemplate", brickTemplate, Platform::Required);
  v.Field("roof", roof);
  v.Field("brickBlastParticle", brickBlastParticle);
  v.Method("Interact", &Tower::Interact);
  v.Method("Collide", &Tower::Collide);
}

}  // namespace Talvo::Game
