// TalvoAnalytics: stands for an analytics service during development. It listens for the
// level and custom analytics events and shows each one for a while as a message on an
// overlay.
#pragma once

#include <string>

#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace Talvo::Hestor::Common::Ops {

struct CustomAnalyticsEvent;
struct LevelCompleteAnalyticsEvent;
struct LevelFailedAnalyticsEvent;
struct LevelStartAnalyticsEvent;

class TalvoAnalytics final : public Platform::Component {
  PLATFORM_TYPE_NAME(TalvoAnalytics)

 public:
  // Seconds a message stays on screen.
  float analyticsMessageDuration = 3;
  // When not set, the canvas on this scene object.
  Platform::Ref<Platform::Canvas> analyticsMessageCanvas;
  Platform::Ref<Platform::Text> analyticsMessageText;

  void OnLevelStartedAnalytics(Platform::Object* sender, const LevelStartAnalyticsEvent& e);
  void OnLevelCompletedAnalytics(Platform::Object* sender, const LevelCompleteAnalyticsEvent& e);
  void OnLevelFailedAnalytics(Platform::Object* sender, const LevelFailedAnalyticsEvent& e);
  void OnCustomAnalytics(Platform::Object* sender, const CustomAnalyticsEvent& e);

  // Shows the overlay with the message and schedules its own hide; earlier hides stay
  // scheduled, so the first of them closes the overlay.
  void DisplayAnalyticsMessage(const std::string& message);
  void HideCanvas();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Reflect(Platform::Visitor& v) override;

  // The message of a custom event, or nothing when its names are fewer than its values
  // (which is logged as an error naming `where`).
  static bool CustomMessage(const CustomAnalyticsEvent& e, const std::string& where,
                            std::string& message);

 private:
  // Shown and hidden by its scene object, or by its own enabled flag when that object
  // carries this relay too (hiding the object would silence the relay).
  void SetOverlayShown(bool shown);
  Platform::Routine HideLater(float seconds);

  std::string levelStartMessageFormat = "Level Started \n LevelIndex: {0} \n Score:{1}";
  std::string levelCompletedMessageFormat = "Level Completed \n LevelIndex: {0} \n Score:{1}";
  std::string levelFailedMessageFormat = "Level Failed \n LevelIndex: {0} \n Score:{1}";
};

}  // namespace Talvo::Hestor::Common::Ops
