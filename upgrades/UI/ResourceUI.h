// ResourceUI: shows an upgrade resource's amount; on a change it flies to an earn point
// and back and punches its icon (one punch at a time).
#pragma once

#include <string>

#include "platform/app/MathTypes.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Callbacks.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "upgrades/UpgradeResource.h"

namespace Talvo::Hestor::UpgradeSystem::UI {

class ResourceUI : public Platform::Component {
  PLATFORM_TYPE_NAME(ResourceUI)

 public:
  static constexpr const char* INFINITY_SYMBOL = "infinite";

  std::string resourceFormat = "{0}";
  // Seconds at the earn point.
  float countDuration = 2;
  // Seconds of each flight to and from the earn point.
  float fadeInDuration = 1;
  float punchScaleDifference = 0.2f;
  Platform::Ref<UpgradeResource> resource;
  Platform::Ref<Platform::Text> resourceText;
  Platform::Ref<Platform::RectTransform> animationOnEarnPoint;
  Platform::Ref<Platform::RectTransform> resourceIcon;

  void SetValue(float value);
  void OnResourceChanged();

  bool IsPunching() const { return punchingTweenOn_; }
  float CurrentValueOnText() const { return currentValueOnText_; }

  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  void TakeInitialPosition();

  Platform::Ref<Platform::RectTransform> rectTransform_;
  float currentValueOnText_ = 0;
  float previousValue_ = 0;
  // The display's resting place, in its parent's space.
  Platform::Vector3 initialPosition_{0, 0, 0};
  // A change can come before the first frame (a saved resource loads then), so the resting
  // place is taken by whichever comes first: the first flight or the first frame.
  bool hasInitialPosition_ = false;
  bool punchingTweenOn_ = false;
  // The listener on the resource's notification while enabled, and the resource it is on.
  Platform::Ref<UpgradeResource> listenedResource_;
  Platform::Callbacks<>::Handle listener_ = 0;
};

}  // namespace Talvo::Hestor::UpgradeSystem::UI
