// The analytics relay's messages and its overlay.
#include "ops/Analytics/TalvoAnalytics.h"

#include <cstdint>

#include "core/EventBus/EventBus.h"
#include "core/Utility/NumberText.h"
#include "ops/Analytics/Events/CustomAnalyticsEvent.h"
#include "ops/Analytics/Events/LevelCompleteAnalyticsEvent.h"
#include "ops/Analytics/Events/LevelFailedAnalyticsEvent.h"
#include "ops/Analytics/Events/LevelStartAnalyticsEvent.h"
#include "platform/app/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace Talvo::Hestor::Common::Ops {
namespace {

namespace EB = Common::EventBus;
using Utility::NumberText;

// {0} and {1} of a level message format replaced by the index and the score.
std::string LevelMessage(const std::string& format, int32_t levelIndex, int32_t score) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    // The length test keeps the look-ahead inside the string, and a placeholder at the very end
    // still matches: for "Score:{1}", i is 6 at the brace and i + 2 is 8, below the size of 9.
    // Braces that don't form {0} or {1} are copied as they stand.
    if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' &&
        (format[i + 1] == '0' || format[i + 1] == '1')) {
      out += NumberText::Integer(format[i + 1] == '0' ? levelIndex : score);
      // Together with the loop's own increment this passes all three characters of the
      // placeholder. The inserted digits go only to the output, so they are not scanned again.
      i += 2;
    } else {
      out += format[i];
    }
  }
  return out;
}

// Whether `object` is `ancestor` or lies below it.
bool IsSelfOrBelow(const Platform::SceneObject& object, const Platform::SceneObject& ancestor) {
  for (const Platform::Transform* t = &object.transform(); t; t = t->parent())
    if (&t->sceneObject() == &ancestor) return true;
  return false;
}

}  // namespace

// The three level handlers differ only in the format they pass on. Each builds its text from the
// event at once, so nothing of the event is kept after the call.
void TalvoAnalytics::OnLevelStartedAnalytics(Platform::Object* /*sender*/,
                                             const LevelStartAnalyticsEvent& e) {
  DisplayAnalyticsMessage(LevelMessage(levelStartMessageFormat, e.levelIndex, e.score));
}

void TalvoAnalytics::OnLevelCompletedAnalytics(Platform::Object* /*sender*/,
                                               const LevelCompleteAnalyticsEvent& e) {
  DisplayAnalyticsMessage(LevelMessage(levelCompletedMessageFormat, e.levelIndex, e.score));
}

void TalvoAnalytics::OnLevelFailedAnalytics(Platform::Object* /*sender*/,
                                            const LevelFailedAnalyticsEvent& e) {
  DisplayAnalyticsMessage(LevelMessage(levelFailedMessageFormat, e.levelIndex, e.score));
}

void TalvoAnalytics::OnCustomAnalytics(Platform::Object* /*sender*/,
                                       const CustomAnalyticsEvent& e) {
  std::string message;
  // A refused event leaves the overlay as it was, whether hidden or still showing an earlier
  // message.
  if (CustomMessage(e, sceneObject().name(), message)) DisplayAnalyticsMessage(message);
}

bool TalvoAnalytics::CustomMessage(const CustomAnalyticsEvent& e, const std::string& where,
                                   std::string& message) {
  // The title is written before any check, so a false return still leaves text in the message.
  // Callers must go by the return value.
  message = "Custom event: " + e.title;
  // Without a name list the title alone is the message, even when the event carries values.
  if (!e.paramNames) return true;
  const size_t names = e.paramNames->size();
  const size_t values = e.parameters ? e.parameters->size() : 0;
  // Surplus names are accepted and ignored, because the loop below runs over the values: three
  // names with two values show the first two names. Two names with three values are refused, as
  // the third value would index past the names.
  if (!e.parameters || names < values) {
    Platform::Log::Error(
        "Failed to show the analytics event '" + e.title + "' on '" + where + "': it has " +
        (e.parameters ? NumberText::Integer(static_cast<int64_t>(values)) + " parameters"
                      : std::string("no parameters")) +
        " but " + NumberText::Integer(static_cast<int64_t>(names)) +
        " parameter names. Give each parameter one name.");
    return false;
  }
  message += ", Parameters: ";
  for (size_t i = 0; i < values; ++i) {
    message += (*e.paramNames)[i];
    message += ':';
    message += NumberText::Float((*e.parameters)[i]);
  }
  return true;
}

// The hide belongs to the overlay, not to one message. With the default 3 seconds, messages at 0 s
// and 2 s share an overlay that the first hide closes at 3 s.
void TalvoAnalytics::DisplayAnalyticsMessage(const std::string& message) {
  SetOverlayShown(true);
  // The label is optional: without one the overlay still opens and closes, with no error logged.
  if (Platform::Text* label = analyticsMessageText.get()) label->SetText(message);
  StartRoutine(HideLater(analyticsMessageDuration));
}

void TalvoAnalytics::HideCanvas() {
  SetOverlayShown(false);
}

void TalvoAnalytics::SetOverlayShown(bool shown) {
  Platform::Canvas* overlay = analyticsMessageCanvas.get();
  // Callers are not told of the failure, so a message shown without a canvas still schedules its
  // hide, which logs a second error when it runs.
  if (!overlay) {
    Platform::Log::Error("Failed to " + std::string(shown ? "show" : "hide") +
                         " the analytics overlay of '" + sceneObject().name() +
                         "': TalvoAnalytics.analyticsMessageCanvas is not set and there is no "
                         "Canvas on its object.");
    return;
  }
  // A canvas on a parent counts too. If it sits on "Hud" and the relay on "Hud/Relay",
  // deactivating "Hud" would disable the relay, and OnDisable would drop its listeners.
  if (IsSelfOrBelow(sceneObject(), overlay->sceneObject())) {
    overlay->SetEnabled(shown);
  } else {
    overlay->sceneObject().SetActive(shown);
  }
}

// The delay is taken by value when the routine starts, so changing analyticsMessageDuration
// affects later messages only.
Platform::Routine TalvoAnalytics::HideLater(float seconds) {
  co_await Platform::WaitForSeconds{seconds};
  HideCanvas();
}

void TalvoAnalytics::OnCreate() {
  // A canvas set in data wins over the one on this object. If neither exists the reference stays
  // empty and SetOverlayShown reports it.
  if (!analyticsMessageCanvas) analyticsMessageCanvas = GetComponent<Platform::Canvas>();
}

// Each listener added here needs its counterpart in OnDisable, with the same event type, handler
// and object, or the bus would keep calling a disabled relay.
void TalvoAnalytics::OnEnable() {
  EB::EventBus<LevelStartAnalyticsEvent>::AddListener<&TalvoAnalytics::OnLevelStartedAnalytics>(
      this);
  EB::EventBus<LevelFailedAnalyticsEvent>::AddListener<&TalvoAnalytics::OnLevelFailedAnalytics>(
      this);
  EB::EventBus<LevelCompleteAnalyticsEvent>::AddListener<
      &TalvoAnalytics::OnLevelCompletedAnalytics>(this);
  EB::EventBus<CustomAnalyticsEvent>::AddListener<&TalvoAnalytics::OnCustomAnalytics>(this);
}

void TalvoAnalytics::OnDisable() {
  EB::EventBus<LevelStartAnalyticsEvent>::RemoveListener<&TalvoAnalytics::OnLevelStartedAnalytics>(
      this);
  EB::EventBus<LevelFailedAnalyticsEvent>::RemoveListener<&TalvoAnalytics::OnLevelFailedAnalytics>(
      this);
  EB::EventBus<LevelCompleteAnalyticsEvent>::RemoveListener<
      &TalvoAnalytics::OnLevelCompletedAnalytics>(this);
  EB::EventBus<CustomAnalyticsEvent>::RemoveListener<&TalvoAnalytics::OnCustomAnalytics>(this);
}

void TalvoAnalytics::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  // These strings are the keys data uses, so renaming one breaks existing data. The level message
  // formats are not listed and keep their built-in text.
  v.Field("analyticsMessageDuration", analyticsMessageDuration);
  v.Field("analyticsMessageCanvas", analyticsMessageCanvas);
  v.Field("analyticsMessageText", analyticsMessageText);
  v.Method("DisplayAnalyticsMessage", &TalvoAnalytics::DisplayAnalyticsMessage);
  v.Method("HideCanvas", &TalvoAnalytics::HideCanvas);
}

}  // namespace Talvo::Hestor::Common::Ops
