// The flow of a level: three states (tutorial, gameplay, ending) in a state machine, one
// menu each, and the goal gameplay waits for. They live once in the game scene
// (templates/flow.template.json); a level template holds the level's content and its
// LevelRules, and every completed level load puts the machine back on the tutorial.
#pragma once

#include <cstdint>

#include "core/Menus/Menu.h"
#include "core/StateMachine/State.h"
#include "platform/engine/Callbacks.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "upgrades/UpgradeManager.h"
#include "upgrades/UpgradeResource.h"

namespace Talvo::Hestor::Common::LevelManagement::Events {
struct LevelLoadCompletedEvent;
}

namespace NewGame {

namespace Menus = Talvo::Hestor::Common::MenuManagement;
using Talvo::Hestor::StateMachine::State;

// The level's opening screen: upgrades and START.
class TutorialMenu final : public Menus::Menu<TutorialMenu> {
  PLATFORM_TYPE_NAME(TutorialMenu)

 public:
  Platform::Ref<Platform::Button> startButton;
  void Reflect(Platform::Visitor& v) override;
};

// The screen while the level is played.
class GameplayMenu final : public Menus::Menu<GameplayMenu> {
  PLATFORM_TYPE_NAME(GameplayMenu)
};

// The reward screen with CLAIM.
class EndingMenu final : public Menus::Menu<EndingMenu> {
  PLATFORM_TYPE_NAME(EndingMenu)

 public:
  Platform::Ref<Platform::Button> claimButton;
  Platform::Ref<Platform::Text> rewardText;
  void Reflect(Platform::Visitor& v) override;
};

// What the player must do to finish the level; the starter's is a number of taps on a
// button, `taps` taken from the level's LevelRules when gameplay begins. Replace it with the game's own goal: the
// gameplay state only needs `reached` to be called once.
class TapGoal final : public Platform::Component {
  PLATFORM_TYPE_NAME(TapGoal)

 public:
  int32_t taps = 3;
  Platform::Ref<Platform::Button> button;
  Platform::Ref<Platform::Text> label;
  // Called once, when the goal is reached. Listeners are removed by whoever added them.
  Platform::Callbacks<> reached;

  void Begin();
  int32_t remaining() const { return remaining_; }
  void OnStart() override;
  void OnDestroy() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  void Tapped();
  void ShowRemaining();
  int32_t remaining_ = 0;
  bool playing_ = false;
  Platform::UIEvent<>::Handle tapHandle_{};
};

// What a level sets for its play, on the level template's root.
class LevelRules final : public Platform::Component {
  PLATFORM_TYPE_NAME(LevelRules)

 public:
  int32_t taps = 3;  // how many taps the goal asks for
  void Reflect(Platform::Visitor& v) override;
};

// On the state machine's object: every completed level load (the next level, a reload, a
// level chosen in the debug or cheat menu) starts that level on its tutorial state.
class LevelFlow final : public Platform::Component {
  PLATFORM_TYPE_NAME(LevelFlow)

 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLevelLoaded(Platform::Object* sender,
                     const Talvo::Hestor::Common::LevelManagement::Events::LevelLoadCompletedEvent& e);
};

// Waits for START; a press announces the level start (analytics) and moves to gameplay.
class TutorialState final : public State {
  PLATFORM_TYPE_NAME(TutorialState)

 public:
  void OnEnter() override;
  void OnExit() override;

 private:
  Platform::UIEvent<>::Handle startHandle_{};
};

// Plays until the level's goal is reached, then records the completed level and moves on.
class GameplayState final : public State {
  PLATFORM_TYPE_NAME(GameplayState)

 public:
  Platform::Ref<TapGoal> goal;
  void OnEnter() override;
  void OnExit() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  void GoalReached();
  Platform::Callbacks<>::Handle reachedHandle_{};
};

// Shows the reward (a base amount times the reward upgrade's value); CLAIM pays it into
// the money resource, shows an interstitial where the level allows one and loads the next
// level.
class EndingState final : public State {
  PLATFORM_TYPE_NAME(EndingState)

 public:
  int32_t baseReward = 10;
  Platform::Ref<Talvo::Hestor::UpgradeSystem::UpgradeResource> money;
  Platform::Ref<Talvo::Hestor::UpgradeSystem::UpgradeManager> upgrades;
  // The index in `upgrades` of the upgrade whose first value multiplies the reward.
  int32_t rewardUpgrade = 0;

  int32_t Reward() const;
  void OnEnter() override;
  void OnExit() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  void Claim();
  Platform::UIEvent<>::Handle claimHandle_{};
  bool claimed_ = false;
};

}  // namespace NewGame
