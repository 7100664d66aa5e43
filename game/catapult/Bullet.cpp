// The ball: its label and its one hit.
#include "game/catapult/Bullet.h"

#include "core/InterfaceBus/InterfaceBus.h"
#include "core/Utility/NumberText.h"
#include "game/catapult/SoundClips.h"
#include "game/events/ContactInterfaces.h"
#include "game/events/IHitFeedback.h"
#include "game/events/IHittable.h"
#include "platform/physics/Collider.h"

namespace Talvo::Game {

// Shows the ball's power on its label and turns its first valid contact into one hit. A contact
// counts only when the ball is ready and the other collider leads to an IHittable; then sound,
// feedback and damage follow in that order, and the ball is hidden and its collider switched off.
void Bullet::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("bulletPower", bulletPower);
  v.Field("bulletMesh", bulletMesh);
  v.Field("bulletText", bulletText);
  v.Field("isReadyToShoot", isReadyToShoot);
  v.Field("hitSound", hitSound);
}

void Bullet::UpdateBulletPower() {
  if (Platform::TextLabel* label = bulletText.get()) {
    label->SetText(Hestor::Common::Utility::NumberText::Integer(bulletPower));
  }
}

void Bullet::OnCreate() {
  hitClip_ = SoundClips::Load(hitSound, *this, "Bullet.hitSound");
}

void Bullet::OnStart() {
  audioSource_ = GetComponent<Platform::AudioSource>();
}

Platform::AudioSource* Bullet::Audio() {
  // Looks the source up again while the reference is empty, which covers a contact arriving before
  // OnStart or a source added later.
  if (!audioSource_) audioSource_ = GetComponent<Platform::AudioSource>();
  return audioSource_.get();
}

void Bullet::OnTriggerEnter(Platform::Collider& other) {
  if (!isReadyToShoot) return;
  IHittable* hittable = ContactInterfaces::Find<IHittable>(other);
  if (!hittable) return;
  if (Platform::AudioSource* audio = Audio()) {
    audio->clip = hitClip_;
    audio->Play();
  }
  auto* feedback = Hestor::Common::InterfaceBus::InterfaceBus<IHitFeedback>::Get();
  // Feedback needs the target as a component, which IHittable alone does not promise, so a failed
  // cast skips only the feedback. It runs before OnHit, while the target has not yet reacted.
  if (auto* hit = dynamic_cast<const Platform::Component*>(hittable); feedback && hit)
    feedback->OnBallHit(*hit, transform().position());
  hittable->OnHit(bulletPower);
  if (Platform::SceneObject* mesh = bulletMesh.get()) mesh->SetActive(false);
  // isReadyToShoot stays true after a hit, so switching the collider off is what ends further
  // contacts.
  if (auto* collider = GetComponent<Platform::Collider>()) collider->SetEnabled(false);
}

}  // namespace Talvo::Game
