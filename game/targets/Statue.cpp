// Statue: health, thrown bricks and the collapse.
#include "game/targets/Statue.h"

#include <string>

#include "core/EventBus/EventBus.h"
#include "game/events/CollapseEvent.h"
#include "game/targets/FlyingBrick.h"
#include "game/targets/TargetEffects.h"
#include "platform/app/Log.h"
#include "platform/app/Random.h"
#include "platform/engine/ObjectOps.h"
#include "platform/physics/Collider.h"

namespace Talvo::Game {

namespace Effects = TargetEffects;

// Turns each hit into a lower health number and a burst of thrown bricks, and ends the statue once
// its brick list is short enough. OnHit decides whether bricks are only copied or also taken off,
// and Throw does so for one brick at a time. The brick count, not the health, triggers
// destruction, and the collapse event goes out from OnDestroy. OnCreate must store the rest scale
// before the first hit, as the punch uses it.
void Statue::OnCreate() {
  statueScale = transform().localScale();
  Effects::ShowNumber(statueHealthText.get(), statueHealth);
}

// Zero is still shown; the label disappears from -1 down.
void Statue::Update() {
  if (statueHealth < 0) Effects::SetLabelVisible(statueHealthText.get(), false);
}

void Statue::Collide() {
  if (auto* collider = GetComponent<Platform::Collider>()) collider->SetEnabled(false);
}

// The index must lie inside the list. The pointer is taken before the erase, since erasing shifts
// the later entries. A brick that is already gone still loses its entry when remove is set, so the
// count keeps falling.
void Statue::Throw(size_t index, bool remove) {
  Platform::SceneObject* brick = bricks[index].get();
  if (remove) bricks.erase(bricks.begin() + static_cast<ptrdiff_t>(index));
  if (!brick) return;  // destroyed by something else meanwhile: nothing to copy
  if (Platform::SceneObject* floor = floorTransform.get()) {
    FlyingBrick::Send(*brick, floor->transform(), sceneObject());
  } else if (!floorReported_) {
    floorReported_ = true;
    Platform::Log::Error("Failed to throw a brick of '" + name() +
                         "': Statue.floorTransform is not set.");
  }
  // The copy is sent while the brick is still active; after that the brick is hidden at once and
  // destroyed shortly after.
  if (remove) {
    brick->SetActive(false);
    Platform::Destroy(brick, 0.1f);
  }
}

void Statue::OnHit(int bulletPower) {
  Effects::Punch(punch_, transform(), statueScale);
  statueHealth -= bulletPower;
  Effects::ShowNumber(statueHealthText.get(), statueHealth);

  const int throws = bulletPower + 2;
  // Taken after the health is lowered, so the hit that crosses the limit already removes bricks:
  // health 12, limit 10 and power 3 give 9, and up to 5 bricks come off.
  const bool collapsing = statueHealth < collapsingStartHealth;
  for (int i = 0; i < throws; ++i) {
    // An empty list has nothing to pick from, in either branch.
    if (bricks.empty()) break;
    // The size is read anew on each pass because Throw may have shortened the list; the pick must
    // stay below it.
    const auto index = static_cast<size_t>(Platform::Random::Range(0, static_cast<int32_t>(bricks.size())));
    Throw(index, collapsing);
  }

  // Checked on every hit whatever the health, so a statue that starts with no more bricks than the
  // limit goes on its first hit. The signed comparison keeps a negative limit from turning into a
  // huge unsigned one.
  if (static_cast<int64_t>(bricks.size()) <= remainingBrickCountToDestroy) {
    // Freed now, because the destruction a second later would take it along.
    if (Platform::SceneObject* held = collectible.get()) Effects::Release(*held, sceneObject());
    Platform::Destroy(&sceneObject(), 1.0f);
  }
}

// Sent when the statue really goes, about a second after the final hit, not at the hit itself.
void Statue::OnDestroy() {
  Hestor::Common::EventBus::EventBus<CollapseEvent>::Emit(this, CollapseEvent(name_));
}

void Statue::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("statueHealth", statueHealth);
  v.Field("statueHealthText", statueHealthText);
  v.Field("collapsingStartHealth", collapsingStartHealth);
  v.Field("remainingBrickCountToDestroy", remainingBrickCountToDestroy);
  v.Field("bricks", bricks, Platform::Required);
  v.Field("floorTransform", floorTransform, Platform::Required);
  v.Field("collectible", collectible);
  v.Method("Interact", &Statue::Interact);
  v.Method("Collide", &Statue::Collide);
}

}  // namespace Talvo::Game
