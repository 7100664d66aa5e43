// The steering hint of the first level.
#include "game/feedback/SteerHint.h"

#include <cmath>

#include "levels/Databases/ILevelDatabase.h"
#include "levels/LevelServiceLocator.h"
#include "levels/Loaders/ILevelLoader.h"
#include "platform/engine/Time.h"
#include "platform/ui/Screen.h"

namespace Talvo::Game {
namespace {

// Answers false unless the locator has both a loader and a database and the current index lies
// inside that database, so in a scene without levels the hint stays off while tutorialLevelsOnly
// is set.
bool OnTutorialLevel() {
  namespace LM = Hestor::Common::LevelManagement;
  const auto& locator = LM::LevelServiceLocator::Instance();
  auto* loader = locator.ActiveLoader();
  auto* database = locator.ActiveDatabase();
  if (!loader || !database) return false;
  const int32_t index = loader->CurrentLevelIndex();
  if (index < 0 || index >= database->LevelCount()) return false;
  return database->Item(index).LevelType() == LM::Levels::LevelType::Tutorial;
}

}  // namespace

bool SteerHint::Showing() const {
  const Platform::SceneObject* shown = hint.get();
  return shown && shown->activeSelf();
}

void SteerHint::Show(bool on) {
  // The object is touched only on a real change, but the counters below restart on every call:
  // showing clears the drag total and the swing, and both showing and hiding restart the idle
  // count.
  if (Platform::SceneObject* shown = hint.get(); shown && shown->activeSelf() != on) shown->SetActive(on);
  if (on) {
    travel_ = 0;
    clock_ = 0;
  }
  idle_ = 0;
}

void SteerHint::OnEnable() {
  // Decided once per enable and kept in active_, which OnDrag and Update test before doing
  // anything else.
  active_ = !tutorialLevelsOnly || OnTutorialLevel();
  Show(active_);
  if (active_)
    if (auto* handler = input.get()) handler->AddListener(this);
}

void SteerHint::OnDisable() {
  if (auto* handler = input.get()) handler->RemoveListener(this);
  Show(false);
}

// The drag total starts again with each press, so the baseline must too, or the first step would
// include the previous drag.
void SteerHint::OnInputStart() { lastDragX_ = 0; }

void SteerHint::OnDrag(Platform::Vector2 cumulativeDrag) {
  if (!active_) return;
  // Turns the change in total drag from inches into pixels; going from 0.5 to 0.7 inches at 400
  // dpi adds 80. The absolute value lets left and right moves add up instead of cancelling.
  const float step = std::abs(cumulativeDrag.x - lastDragX_) * Platform::Screen::dpi();
  lastDragX_ = cumulativeDrag.x;
  // A purely vertical drag or a resting finger gives no step, so it does not hold back the idle
  // count.
  if (step <= 0) return;
  idle_ = 0;
  if (!Showing()) return;
  travel_ += step;
  // With a share of 0.1 on a screen 1080 pixels wide, the hint goes once 108 pixels have been
  // gathered, over one press or several.
  if (travel_ >= dragScreenShare * static_cast<float>(Platform::Screen::width())) Show(false);
}

void SteerHint::Update() {
  if (!active_) return;
  const float dt = Platform::Time::deltaTime();
  if (!Showing()) {
    idle_ += dt;
    if (idle_ >= idleSeconds) Show(true);
    return;
  }
  clock_ += dt;
  if (Platform::RectTransform* h = hand.get(); h && swingSeconds > 0) {
    constexpr float kTwoPi = 6.2831853f;
    // With 1.6 seconds and a width of 260, the hand is at 0 at the start, 260 at 0.4 s and -260 at
    // 1.2 s. The test above keeps a zero period out of the division.
    const float x = std::sin(clock_ / swingSeconds * kTwoPi) * swingWidth;
    h->SetAnchoredPosition({x, 0});
  }
}

void SteerHint::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("hint", hint, Platform::Required);
  v.Field("hand", hand);
  v.Field("input", input, Platform::Required);
  v.Field("dragScreenShare", dragScreenShare);
  v.Field("idleSeconds", idleSeconds);
  v.Field("swingWidth", swingWidth);
  v.Field("swingSeconds", swingSeconds);
  v.Field("tutorialLevelsOnly", tutorialLevelsOnly);
}

}  // namespace Talvo::Game
