// The autoplay bot.
#include "Autoplay.h"

#include <algorithm>
#include <cmath>

#include "Flow.h"
#include "Stack.h"
#include "core/StateMachine/StateMachine.h"
#include "platform/engine/ObjectOps.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputEvent.h"
#include "platform/ui/RectTransform.h"
#include "upgrades/UI/UpgradeButton.h"

namespace Stacker {
namespace {

constexpr int32_t kFinger = 1;
// Between taps: long enough for a menu's transition, short enough to keep runs quick.
constexpr double kTapInterval = 0.35;

// The state the level's machine is in, or null between levels.
State* CurrentState() {
  auto* machine = Platform::FindObjectOfType<Talvo::Hestor::StateMachine::StateMachine>();
  return machine ? machine->CurrentState() : nullptr;
}

}  // namespace

Autoplay::Autoplay(Platform::Runtime& runtime, int32_t levels) : runtime_(runtime), wanted_(levels) {
  runtime_.AddSystem(Platform::FramePhase::Input, this, Platform::SystemOrder::InputSources);
}

Autoplay::~Autoplay() { runtime_.RemoveSystem(this); }

void Autoplay::Tap(Platform::Button& button) {
  Platform::EventSystem* events = Platform::EventSystem::current();
  auto* rect = button.sceneObject().GetComponent<Platform::RectTransform>();
  if (!events || !rect) return;
  const Platform::Vector2 at = rect->screenRect().center();
  events->Enqueue(Platform::InputEvent::Down(kFinger, at));
  pendingUp_ = at;
}

void Autoplay::Step(Platform::FramePhase) {
  Platform::EventSystem* events = Platform::EventSystem::current();
  if (pendingUp_ && events) {
    events->Enqueue(Platform::InputEvent::Up(kFinger, *pendingUp_));
    pendingUp_.reset();
    return;
  }
  State* state = CurrentState();
  if (!state) return;
  // In play: drop when the block will be over the tower's centre as the tap lands (the
  // click comes with the finger's lift, one frame after the press).
  if (auto* gameplay = dynamic_cast<GameplayState*>(state)) {
    StackGoal* goal = gameplay->goal.get();
    Platform::Button* drop = goal ? goal->dropButton.get() : nullptr;
    const double frame = Platform::Time::deltaTime();
    if (drop && std::fabs(goal->OffsetAfter(frame)) < std::max(0.04f, 0.05f * goal->topWidth())) Tap(*drop);
    return;
  }
  const double now = Platform::Time::unscaledTime();
  if (now < nextTapAt_) return;
  nextTapAt_ = now + kTapInterval;
  if (dynamic_cast<TutorialState*>(state)) {
    // Back on a tutorial screen after an ending: the claim went through and a level loaded.
    if (sawEnding_) {
      sawEnding_ = false;
      ++claimed_;
    }
    if (done()) return;
    // One upgrade a level, when the money covers it.
    auto* upgrade = Platform::FindObjectOfType<Talvo::Hestor::UpgradeSystem::UI::UpgradeButton>();
    auto* ending = Platform::FindObjectOfType<EndingState>(true);
    Platform::Button* buy = upgrade ? upgrade->button.get() : nullptr;
    if (buy && buy->IsInteractable() && ending && ending->upgrades.get() && ending->money.get() &&
        bought_ < claimed_ + 1) {
      auto* manager = ending->upgrades.get();
      const int32_t id = upgrade->upgradeID;
      const int32_t stage = manager->StageOf(id);
      auto* definition = id >= 0 && id < static_cast<int32_t>(manager->upgrades.size())
                             ? manager->upgrades[static_cast<size_t>(id)].get()
                             : nullptr;
      if (definition && stage + 1 < definition->UpgradeCount() &&
          ending->money->CanAfford(definition->GetPrice(stage + 1))) {
        ++bought_;
        Tap(*buy);
        return;
      }
    }
    TutorialMenu* menu = TutorialMenu::Instance();
    if (Platform::Button* start = menu ? menu->startButton.get() : nullptr) Tap(*start);
  } else if (dynamic_cast<EndingState*>(state)) {
    EndingMenu* menu = EndingMenu::Instance();
    Platform::Button* claim = menu ? menu->claimButton.get() : nullptr;
    if (!claim) return;
    sawEnding_ = true;
    Tap(*claim);
  }
}

}  // namespace Stacker
