// The resource display's text, flight and punch.
#include "upgrades/UI/ResourceUI.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "upgrades/UpgradeText.h"

namespace Talvo::Hestor::UpgradeSystem::UI {

// Keeps a label in step with a resource and animates each change. Enabling loads the resource,
// shows its amount and subscribes; each notification then queues a flight to the earn point, if
// one is set, updates the text and punches the icon. Disabling unsubscribes.
void ResourceUI::SetValue(float value) {
  currentValueOnText_ = value;
  Platform::Text* label = resourceText.get();
  if (!label) return;
  UpgradeResource* r = resource.get();
  label->SetText(r && r->isInfinity
                     ? std::string(INFINITY_SYMBOL)
                     : FormatText(resourceFormat, {GeneralNumber(static_cast<double>(value))}));
}

void ResourceUI::OnResourceChanged() {
  UpgradeResource* r = resource.get();
  if (!r) return;
  const float amount = r->GetValue();
  if (Platform::RectTransform* earnPoint = animationOnEarnPoint.get()) {
    // Must come before the flight, or a position in mid-air could be taken as the resting place.
    TakeInitialPosition();
    // The flight runs in the parent's space: the canvas may still be laying itself out on
    // the first frame, which moves world positions but not positions under the canvas.
    Platform::Transform* parent = transform().parent();
    const Platform::Vector3 earnWorld = earnPoint->transform().position();
    const Platform::Vector3 target = parent ? parent->InverseTransformPoint(earnWorld) : earnWorld;
    Platform::Sequence flight = Platform::Sequence::Create();
    // Out, wait and back: with the default durations 1 + 2 + 1 = 4 seconds.
    flight.Append(Platform::DOLocalMove(transform(), target, fadeInDuration));
    flight.AppendInterval(countDuration);
    flight.Append(Platform::DOLocalMove(transform(), initialPosition_, fadeInDuration));
  }
  SetValue(amount);
  if (!punchingTweenOn_) {
    if (Platform::RectTransform* icon = resourceIcon.get()) {
      // Blocks further punches until this one ends, so quick changes don't stack scale offsets on
      // the icon.
      punchingTweenOn_ = true;
      Platform::Ref<ResourceUI> self(this);
      Platform::DOPunchScale(icon->transform(),
                             Platform::Vector3(punchScaleDifference, punchScaleDifference, 0), 1, 1,
                             0)
          .OnComplete([self] {
            if (ResourceUI* ui = self.get()) ui->punchingTweenOn_ = false;
          })
          .OnKill([self] {
            // A killed punch clears the flag too; otherwise the icon could stay blocked from
            // punching.
            if (ResourceUI* ui = self.get()) ui->punchingTweenOn_ = false;
          });
    }
  }
  previousValue_ = amount;
}

void ResourceUI::OnCreate() {
  rectTransform_ = GetComponent<Platform::RectTransform>();
}

void ResourceUI::OnStart() {
  TakeInitialPosition();
}

void ResourceUI::TakeInitialPosition() {
  // Taken once only, since later calls may find the display away from its resting place.
  if (hasInitialPosition_) return;
  if (Platform::RectTransform* rt = rectTransform_.get())
    (void)rt->anchoredPosition();  // lays it out
  initialPosition_ = transform().localPosition();
  hasInitialPosition_ = true;
}

void ResourceUI::OnEnable() {
  UpgradeResource* r = resource.get();
  if (!r) return;
  // Loading comes before the value is read and before the listener is added, so the first text
  // shows the loaded amount.
  r->EnsureLoaded();
  SetValue(r->value);
  Platform::Ref<ResourceUI> self(this);
  // Remembered separately because the resource field may be pointed elsewhere before OnDisable,
  // which must unsubscribe from this one.
  listenedResource_ = r;
  listener_ = r->onResourceChanged.AddListener([self] {
    if (ResourceUI* ui = self.get()) ui->OnResourceChanged();
  });
}

void ResourceUI::OnDisable() {
  if (UpgradeResource* r = listenedResource_.get()) r->onResourceChanged.RemoveListener(listener_);
  listenedResource_.reset();
  listener_ = 0;
}

void ResourceUI::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("resourceFormat", resourceFormat);
  v.Field("countDuration", countDuration);
  v.Field("fadeInDuration", fadeInDuration);
  v.Field("punchScaleDifference", punchScaleDifference);
  v.Field("resource", resource);
  v.Field("resourceText", resourceText);
  v.Field("animationOnEarnPoint", animationOnEarnPoint);
  v.Field("resourceIcon", resourceIcon);
}

}  // namespace Talvo::Hestor::UpgradeSystem::UI
