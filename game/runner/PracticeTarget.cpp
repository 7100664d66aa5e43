// The practice prop.
#include "game/runner/PracticeTarget.h"

#include "core/Utility/NumberText.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace Talvo::Game {

void PracticeTarget::OnCreate() {
  scale_ = transform().localScale();
  if (Platform::TextLabel* text = label.get()) {
    text->SetText(Hestor::Common::Utility::NumberText::Integer(powerTaken));
  }
}

void PracticeTarget::OnHit(int bulletPower) {
  powerTaken += bulletPower;
  if (Platform::TextLabel* text = label.get()) {
    text->SetText(Hestor::Common::Utility::NumberText::Integer(powerTaken));
  }
  // Each bounce starts from the rest scale, so quick hits do not make the prop grow.
  transform().SetLocalScale(scale_);
  Platform::DOPunchScale(transform(), scale_ * 0.15f, 0.2f, 6, 0.5f);
}

void PracticeTarget::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("label", label);
  v.Field("powerTaken", powerTaken);
}

}  // namespace Talvo::Game
