// The level flow's states, menus and goal.
#include "Flow.h"

#include "Stack.h"

#include <string>

#include "core/EventBus/EventBus.h"
#include "core/InterfaceBus/InterfaceBus.h"
#include "core/Utility/NumberText.h"
#include "levels/Databases/ILevelDatabase.h"
#include "levels/Events/LevelLoadCompletedEvent.h"
#include "levels/LevelServiceLocator.h"
#include "levels/Loaders/ILevelLoader.h"
#include "levels/ProgressionManager.h"
#include "ops/Ads/IAdvertisement.h"
#include "ops/Analytics/Events/LevelCompleteAnalyticsEvent.h"
#include "ops/Analytics/Events/LevelStartAnalyticsEvent.h"
#include "platform/app/Log.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/ObjectOps.h"
#include "platform/engine/SceneObject.h"
#include "core/StateMachine/StateMachine.h"

namespace Stacker {
namespace {

namespace EB = Talvo::Hestor::Common::EventBus;
namespace Levels = Talvo::Hestor::Common::LevelManagement;
namespace Ops = Talvo::Hestor::Common::Ops;
using Talvo::Hestor::Common::Utility::NumberText;
// Moves a level round a loop: a completed load puts the machine on its first state, START leads to
// play, a finished tower is recorded and leads to the ending, and CLAIM pays and asks the loader
// for the next level, whose load event closes the loop. A miss takes the short way back through a
// reload. The states open their menu and connect their handlers in OnEnter and undo both in
// OnExit. Handlers hold a Ref to their state and test it when they fire, since a button or goal
// may outlive the state.
constexpr int32_t kInterstitialAdType = 0;

// The level in play, counted from 0; -1 before the first level has loaded.
int32_t CurrentLevel() { return Levels::ProgressionManager::CurrentLevelIndex(); }

// Adds `handler` to the button's clicks, or logs which field of `owner` is missing.
Platform::UIEvent<>::Handle Wire(Platform::Button* button, const Platform::Component& owner,
                                 const char* field, Platform::UIEvent<>::Handler handler) {
  // A missing button is logged and yields an empty handle, so the state is still entered but that
  // button cannot lead out of it.
  if (!button) {
    Platform::Log::Error("Failed to wire the button of '" + owner.name() + "': " + field +
                         " is not set.");
    return {};
  }
  return button->onClick.AddListener(std::move(handler));
}

}  // namespace

void TutorialMenu::Reflect(Platform::Visitor& v) {
  Menu::Reflect(v);
  v.Field("startButton", startButton);
}

void EndingMenu::Reflect(Platform::Visitor& v) {
  Menu::Reflect(v);
  v.Field("claimButton", claimButton);
  v.Field("rewardText", rewardText);
}

void LevelRules::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("height", height);
  v.Field("speed", speed);
  v.Field("width", width);
  v.Field("range", range);
  v.Field("color", color);
}

void LevelFlow::OnEnable() {
  EB::EventBus<Levels::Events::LevelLoadCompletedEvent>::AddListener<&LevelFlow::OnLevelLoaded>(this);
}

void LevelFlow::OnDisable() {
  EB::EventBus<Levels::Events::LevelLoadCompletedEvent>::RemoveListener<&LevelFlow::OnLevelLoaded>(this);
}

// Index 0 has to be the tutorial state in the machine's order. The jump is made from whichever
// state the load interrupted, for example gameplay after a miss. The machine is looked up on this
// same scene object; without one the event has no effect.
void LevelFlow::OnLevelLoaded(Platform::Object*, const Levels::Events::LevelLoadCompletedEvent&) {
  if (auto* machine = sceneObject().GetComponent<Talvo::Hestor::StateMachine::StateMachine>())
    machine->TransitionAt(0);
}

void TutorialState::OnEnter() {
  TutorialMenu::Open();
  TutorialMenu* menu = TutorialMenu::Instance();
  Platform::Ref<TutorialState> self(this);
  startHandle_ = Wire(menu ? menu->startButton.get() : nullptr, *this, "TutorialMenu.startButton",
                      [self] {
                        TutorialState* alive = self.get();
                        // A press counts only while the state exists and is enabled; otherwise
                        // neither the analytics event nor the transition happens.
                        if (!alive || !alive->enabled()) return;
                        EB::EventBus<Ops::LevelStartAnalyticsEvent>::Emit(
                            alive, Ops::LevelStartAnalyticsEvent(CurrentLevel(), 0));
                        if (auto* machine = alive->StateMachine.get()) machine->TransitionToNextState();
                      });
}

void TutorialState::OnExit() {
  TutorialMenu* menu = TutorialMenu::Instance();
  // The same button may serve the next level too. A handler left on it would still find this state
  // alive, so on the second level one press would announce the start twice and ask for two
  // transitions.
  if (Platform::Button* b = menu ? menu->startButton.get() : nullptr) b->onClick.RemoveListener(startHandle_);
  TutorialMenu::Close();
}

void GameplayState::OnEnter() {
  GameplayMenu::Open();
  StackGoal* target = goal.get();
  // Searched for on each entry because the rules come with the level's content, while this state
  // stays in the game scene from level to level.
  LevelRules* rules = Platform::FindObjectOfType<LevelRules>();
  // Without both parts there is nothing to play: the menu stays open, no callbacks are added and
  // Begin is not called. When both are missing, the message names the goal.
  if (!target || !rules) {
    Platform::Log::Error("Failed to start the level on '" + name() + "': " +
                         (target ? "the level has no LevelRules." : "GameplayState.goal is not set."));
    return;
  }
  Platform::Ref<GameplayState> self(this);
  reachedHandle_ = target->reached.Add([self] {
    if (GameplayState* alive = self.get()) alive->GoalReached();
  });
  missedHandle_ = target->missed.Add([self] {
    if (GameplayState* alive = self.get()) alive->Missed();
  });
  // Comes last so that both callbacks are in place before the goal can report anything.
  target->Begin(*rules);
}

// Takes off the callbacks this visit added; otherwise the next finished tower would record its
// level twice.
void GameplayState::OnExit() {
  if (StackGoal* target = goal.get()) {
    target->reached.Remove(reachedHandle_);
    target->missed.Remove(missedHandle_);
  }
  GameplayMenu::Close();
}

void GameplayState::GoalReached() {
  // Emitted before the progression hears of the completion, so the event carries the index of the
  // level just played even if the progression then moves on.
  EB::EventBus<Ops::LevelCompleteAnalyticsEvent>::Emit(
      this, Ops::LevelCompleteAnalyticsEvent(CurrentLevel(), 0));
  if (auto* progression = Levels::LevelServiceLocator::Instance().ActiveProgressionManager()) {
    progression->HandleLevelComplete(true);
  } else {
    Platform::Log::Error("Failed to complete the level on '" + name() +
                         "': the module registry lists no ProgressionManager.");
  }
  // Also reached when no ProgressionManager was found: the player still gets the ending, only the
  // progress is not recorded.
  if (auto* machine = StateMachine.get()) machine->TransitionToNextState();
}

// Makes no transition itself: the reload ends in a load event, and LevelFlow then puts the machine
// back on the tutorial.
void GameplayState::Missed() {
  auto* loader = Levels::LevelServiceLocator::Instance().ActiveLoader();
  if (!loader) {
    Platform::Log::Error("Failed to restart the level from '" + name() +
                         "': the module registry lists no level loader.");
    return;
  }
  Platform::Log::Info("The block missed the tower; the level starts again.");
  // A further miss while a load is running does not ask for a second one.
  if (!loader->IsLoading()) loader->ReloadCurrentLevel();
}

void GameplayState::Reflect(Platform::Visitor& v) {
  State::Reflect(v);
  v.Field("goal", goal);
}

int32_t EndingState::Reward() const {
  // Stays 1, which pays the plain base amount, when the manager, the upgrade or its values are
  // missing, the index is out of range or the stage is below 0.
  float factor = 1;
  if (auto* manager = upgrades.get(); manager && rewardUpgrade >= 0 &&
                                      rewardUpgrade < static_cast<int32_t>(manager->upgrades.size())) {
    auto* upgrade = manager->upgrades[static_cast<size_t>(rewardUpgrade)].get();
    const int32_t stage = manager->StageOf(rewardUpgrade);
    if (upgrade && stage >= 0) {
      if (auto values = upgrade->GetValue(stage); values && !values->empty()) factor = values->front();
    }
  }
  // Adding 0.5 before the cast rounds to the nearest whole amount: a base of 10 with factor 1.25
  // gives 12.5, then 13.0, and pays 13, where the cast alone would pay 12.
  return static_cast<int32_t>(static_cast<float>(baseReward) * factor + 0.5f);
}

void EndingState::OnEnter() {
  EndingMenu::Open();
  // One state object serves all levels, so the mark of the previous claim has to be cleared or the
  // button would do nothing from the second level on.
  claimed_ = false;
  EndingMenu* menu = EndingMenu::Instance();
  // The amount shown is worked out here and again in Claim, so the two agree as long as the
  // upgrade's stage does not change on this screen.
  if (Platform::Text* text = menu ? menu->rewardText.get() : nullptr)
    text->SetText("+" + NumberText::Integer(static_cast<int64_t>(Reward())));
  Platform::Ref<EndingState> self(this);
  claimHandle_ = Wire(menu ? menu->claimButton.get() : nullptr, *this, "EndingMenu.claimButton", [self] {
    if (EndingState* alive = self.get(); alive && alive->enabled()) alive->Claim();
  });
}

void EndingState::OnExit() {
  EndingMenu* menu = EndingMenu::Instance();
  if (Platform::Button* b = menu ? menu->claimButton.get() : nullptr) b->onClick.RemoveListener(claimHandle_);
  EndingMenu::Close();
}

void EndingState::Claim() {
  if (claimed_) return;  // a second tap while the next level loads
  claimed_ = true;
  // Paid ahead of the ad and the load, so the reward depends on neither of them.
  if (auto* coins = money.get()) coins->Earn(static_cast<float>(Reward()));
  const auto& locator = Levels::LevelServiceLocator::Instance();
  auto* loader = locator.ActiveLoader();
  auto* database = locator.ActiveDatabase();
  using Talvo::Hestor::Common::InterfaceBus::InterfaceBus;
  auto* ads = InterfaceBus<Ops::IAdvertisement>::Get();
  const int32_t level = CurrentLevel();
  // The order of the tests matters: the range check shields Item from -1 and from an index past
  // the end, and the ad count is asked only for a level that allows an interstitial.
  if (ads && database && level >= 0 && level < database->LevelCount() &&
      database->Item(level).CanShowInter() && ads->GetNumberOfAds(kInterstitialAdType) > 0) {
    ads->ShowInterstitialAd({}, "level_claim");
  }
  if (!loader) {
    Platform::Log::Error("Failed to load the next level from '" + name() +
                         "': the module registry lists no level loader.");
    return;
  }
  // As after a miss, the way back to the tutorial is the load event, not a transition from here.
  if (!loader->IsLoading()) loader->LoadNextLevel();
}

void EndingState::Reflect(Platform::Visitor& v) {
  State::Reflect(v);
  v.Field("baseReward", baseReward);
  v.Field("money", money);
  v.Field("upgrades", upgrades);
  v.Field("rewardUpgrade", rewardUpgrade);
}

}  // namespace Stacker
