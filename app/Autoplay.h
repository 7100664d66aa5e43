// The autoplay bot (volleyrun --autoplay): plays the game through the same pointer events a
// finger makes, reading the scene to choose where to steer, and tallies each level it plays.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/FrameTimes.h"
#include "platform/app/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"

namespace Platform {
class Button;
class Component;
class Object;
class SceneObject;
}  // namespace Platform

namespace Talvo::Common::Input::Demo::Drag {
class RunnerController;
}
namespace Talvo::Game {
struct CollectibleCollectedEvent;
struct GameEndEvent;
struct UpgradeCommandEvent;
}  // namespace Talvo::Game

namespace App {

// What the bot saw of one level, from the start press to the claim.
struct AutoplayLevel {
  int32_t level = 0;          // 1-based, as the level label shows it
  double secondsToWall = 0;   // game time from the start press to the end of play
  bool reachedWall = false;
  int32_t coins = 0;
  int32_t reward = 0;         // money the claim added
  int32_t bricks = 0;         // wall bricks when the level started
  int32_t bricksBroken = 0;   // of those, broken by the end of play
  int32_t gatesTaken = 0;
  int32_t upgradesBought = 0;
  // For --balance:
  int32_t coinsOffered = 0;   // coins in the level when it started
  int32_t moneyBefore = -1;   // before the level's purchase (-1: not seen)
  int32_t moneyAfter = 0;     // once the claim has landed
  struct Purchase {
    std::string name;
    int32_t price = 0;
  };
  std::vector<Purchase> bought;
  // What each upgrade's next level cost when the level started.
  std::vector<Purchase> nextPrices;
};

// The per-level figures of a run as JSON (volleyrun --autoplay --balance FILE.json).
std::string BalanceJson(const std::vector<AutoplayLevel>& levels, int32_t seed);

// Runs in the input phase before the event system, like the scripted input. Quits the run
// once `levels` levels are claimed or a level has not ended within `timeLimitSeconds`.
class AutoplayBot final : public Platform::FrameSystem {
 public:
  // A bot that does not steer still taps start, buys and claims as one that does.
  AutoplayBot(Platform::Runtime& runtime, int32_t levels, bool steers = true,
              double timeLimitSeconds = 180);
  ~AutoplayBot() override;
  AutoplayBot(const AutoplayBot&) = delete;
  AutoplayBot& operator=(const AutoplayBot&) = delete;

  void Step(Platform::FramePhase phase) override;

  const std::vector<AutoplayLevel>& levels() const { return done_; }
  // Every level asked for was played to the end of play in time.
  bool succeeded() const;
  // A wait of the bot ran out of game time (a button that never showed, a level that never
  // reached its wall): the run cannot go on and fails, --strict or not.
  bool stalled() const { return timedOut_; }
  // The most game time (unscaled, so a paused game still runs it out) the bot waits for a
  // button to show or an ad to close.
  static constexpr double kWaitLimitSeconds = 60;
  // One line per level and a total line.
  std::string Report() const;

  void OnGameEnd(Platform::Object* sender, const Talvo::Game::GameEndEvent& e);
  void OnCollected(Platform::Object* sender, const Talvo::Game::CollectibleCollectedEvent& e);
  void OnUpgrade(Platform::Object* sender, const Talvo::Game::UpgradeCommandEvent& e);

 private:
  enum class Phase { WaitingForStart, Running, Ended, Claimed, Done };

  void Tap(Platform::Button& button);
  bool TryBuyUpgrade();
  void Steer();
  float ChooseLane(const Platform::Vector3& player) const;
  void Finish();
  // False, with an error saying what the bot waited for and the run ended, once the
  // current wait has lasted past the limit.
  bool StillWaiting(const char* waitingFor, double limit);

  Platform::Runtime& runtime_;
  int32_t wanted_;
  bool steers_;
  double timeLimit_;
  Phase phase_ = Phase::WaitingForStart;
  std::vector<AutoplayLevel> done_;
  AutoplayLevel current_;
  double startTime_ = 0;
  double phaseTime_ = 0;
  double waitSince_ = 0;  // unscaled time the current wait began
  Phase waitPhase_ = Phase::Done;
  int32_t moneyBeforeClaim_ = 0;
  int32_t pendingUp_ = -1;     // a tap's pointer waiting for its release next frame
  Platform::Vector2 pendingUpAt_{0, 0};
  bool steering_ = false;
  Platform::Vector2 pointer_{0, 0};
  Platform::Ref<Platform::Component> player_;
  Platform::Ref<Talvo::Common::Input::Demo::Drag::RunnerController> controller_;
  float goal_ = 0;         // the lane chosen at the last look
  double nextLook_ = 0;
  Platform::Ref<Platform::Object> levelRoot_;  // the start button, to see a new level load
  bool timedOut_ = false;
  FrameTimes frameTimes_;  // the frame loop's steps while a level is in play
};

}  // namespace App
