// The flow of a level: three states (tutorial, gameplay, ending) in a state machine, one
// menu each; gameplay waits for the tower (Stack.h). They live once in the game scene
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

namespace Stacker {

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

// What a level sets for its play, on the level template's root.
class LevelRules final : public Platform::Component {
  PLATFORM_TYPE_NAME(LevelRules)

 public:
  int32_t height = 5;   // blocks in the finished tower, the base not counted
  float speed = 2;      // of the sliding block, units a second
  float width = 2;      // of the base and the first block
  float range = 2.5f;   // how far either side of the centre the block slides
  Platform::Color color{0.9f, 0.4f, 0.3f};  // of the blocks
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

// Plays until the tower is finished, then records the completed level and moves on; a
// missed block starts the level again.
class StackGoal;

class GameplayState final : public State {
  PLATFORM_TYPE_NAME(GameplayState)

 public:
  Platform::Ref<StackGoal> goal;
  void OnEnter() override;
  void OnExit() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  void GoalReached();
  void Missed();
  Platform::Callbacks<>::Handle reachedHandle_{}, missedHandle_{};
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

}  // namespace Stacker
