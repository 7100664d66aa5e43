// The autoplay bot: taps start, steers by dragging, claims, and buys an upgrade when it can.
#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/EventBus/EventBus.h"
#include "core/Input/Demo/RunnerController.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/UpgradeButton.h"
#include "game/economy/UpgradeableData.h"
#include "game/events/CollectibleCollectedEvent.h"
#include "game/events/GameEndEvent.h"
#include "game/events/GameNames.h"
#include "game/events/UpgradeCommandEvent.h"
#include "game/flow/LevelCompletedUI.h"
#include "game/flow/TutorialMenu.h"
#include "game/gates/SpecialGate.h"
#include "game/gates/UpgradeGate.h"
#include "game/runner/Player.h"
#include "game/targets/BallCollectible.h"
#include "game/targets/Collectible.h"
#include "game/targets/GameEndManager.h"
#include "game/targets/GameEndObject.h"
#include "game/targets/HittableBall.h"
#include "game/targets/Obstacle.h"
#include "game/targets/Statue.h"
#include "game/targets/Tower.h"
#include "levels/ProgressionManager.h"
#include "ops/Ads/FakeInterstitialAd.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/assets/Json.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputEvent.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace App {
namespace {

namespace EB = Talvo::Hestor::Common::EventBus;
using Talvo::Common::Input::Demo::Drag::RunnerController;

constexpr int32_t kTapPointer = 1;
// Taps and steering use separate pointer ids, so the release of a tap can't be taken for the
// steering finger lifting.
constexpr int32_t kSteerPointer = 0;
// How far ahead the bot looks, and the vehicle's half width on the track.
constexpr float kLookAhead = 26;
// Added to the reach of things to avoid in ChooseLane, so that the vehicle's side clears them and
// not just its centre.
constexpr float kVehicleHalfWidth = 1.1f;

// Takes null, so callers can pass a button they failed to find. activeInHierarchy also turns false
// when a parent is switched off.
bool Shown(const Platform::Component* c) { return c && c->sceneObject().activeInHierarchy(); }

bool AdShowing() {
  for (auto* ad : Platform::FindObjectsOfType<Talvo::Hestor::Common::Ops::FakeInterstitialAd>())
    if (ad->IsShowing()) return true;
  return false;
}

// Half the width across the track a thing takes, from its box collider when it has one.
float HalfWidth(const Platform::Component& c, float fallback) {
  const auto* box = c.sceneObject().GetComponent<Platform::BoxCollider>();
  if (!box || !box->enabled()) return fallback;
  // A mirrored object has a negative scale, hence the abs. A box 2 wide at scale 1.5 gives 2 * 1.5
  // * 0.5 = 1.5 either side.
  return std::abs(box->size().x * c.transform().lossyScale().x) * 0.5f;
}

// ChooseLane ignores things whose collider is missing or off. Wall bricks are the exception: they
// are picked by their health.
bool ColliderOn(const Platform::Component& c) {
  const auto* collider = c.sceneObject().GetComponent<Platform::Collider>();
  return collider && collider->enabled();
}

// A thing ahead to steer to (weight above 0) or away from (below 0), `reach` either side.
struct Lure {
  // x and z are world positions, x across the track and z along it.
  float x, z, reach, weight;
};

}  // namespace

// At least one level is always asked for, even when `levels` is 0 or negative; succeeded() counts
// on that. The listeners and the frame system hold `this`, so each registration here needs its
// counterpart in the destructor.
AutoplayBot::AutoplayBot(Platform::Runtime& runtime, int32_t levels, bool steers,
                         double timeLimitSeconds)
    : runtime_(runtime), wanted_(std::max(1, levels)), steers_(steers), timeLimit_(timeLimitSeconds) {
  runtime_.AddSystem(Platform::FramePhase::Input, this, Platform::SystemOrder::InputSources);
  EB::EventBus<Talvo::Game::GameEndEvent>::AddListener<&AutoplayBot::OnGameEnd>(this);
  EB::EventBus<Talvo::Game::CollectibleCollectedEvent>::AddListener<&AutoplayBot::OnCollected>(
      this);
  EB::EventBus<Talvo::Game::UpgradeCommandEvent>::AddListener<&AutoplayBot::OnUpgrade>(this);
}

AutoplayBot::~AutoplayBot() {
  EB::EventBus<Talvo::Game::GameEndEvent>::RemoveListener<&AutoplayBot::OnGameEnd>(this);
  EB::EventBus<Talvo::Game::CollectibleCollectedEvent>::RemoveListener<&AutoplayBot::OnCollected>(
      this);
  EB::EventBus<Talvo::Game::UpgradeCommandEvent>::RemoveListener<&AutoplayBot::OnUpgrade>(this);
  runtime_.RemoveSystem(this);
}

void AutoplayBot::OnGameEnd(Platform::Object*, const Talvo::Game::GameEndEvent&) {
  // Only the first end of a level counts. A later event finds the phase at Ended and can't
  // overwrite the time or the brick count.
  if (phase_ != Phase::Running) return;
  current_.reachedWall = true;
  current_.secondsToWall = Platform::Time::timeAsDouble() - startTime_;
  int32_t left = 0;
  for (auto* wall : Platform::FindObjectsOfType<Talvo::Game::GameEndManager>()) left += wall->BricksStanding();
  // Broken bricks are the count taken at the start less those still standing, over all walls: 120
  // at the start and 45 left gives 75. The max keeps the figure from going negative if more stand
  // now than were counted then.
  current_.bricksBroken = std::max(0, current_.bricks - left);
  phase_ = Phase::Ended;
  // Starts the one-second pause that StepAfterLevel keeps before it taps Claim.
  phaseTime_ = Platform::Time::timeAsDouble();
}

void AutoplayBot::OnCollected(Platform::Object*, const Talvo::Game::CollectibleCollectedEvent& e) {
  // Other collectibles raise the same event; only those named as coins are tallied.
  if (phase_ == Phase::Running && e.collectibleName == Talvo::Game::CollectibleNames::Coin) ++current_.coins;
}

void AutoplayBot::OnUpgrade(Platform::Object*, const Talvo::Game::UpgradeCommandEvent&) {
  if (phase_ == Phase::Running) ++current_.gatesTaken;
}

// Sends only the press. The release waits in pendingUp_ for the next Step, so the two fall on
// different frames as with a real finger. There is room for one pending release, so a caller must
// return after a tap and not start a second one in the same step.
void AutoplayBot::Tap(Platform::Button& button) {
  Platform::EventSystem* events = Platform::EventSystem::current();
  auto* rect = button.sceneObject().GetComponent<Platform::RectTransform>();
  if (!events || !rect) return;
  const Platform::Vector2 at = rect->screenRect().center();
  events->Enqueue(Platform::InputEvent::Down(kTapPointer, at));
  pendingUp_ = kTapPointer;
  pendingUpAt_ = at;
}

// Buys the cheapest upgrade the money covers, one a level; false when there is none.
bool AutoplayBot::TryBuyUpgrade() {
  ::MoneyManager* money = ::MoneyManager::Instance();
  // Taken on the first call for a level, before anything is bought. Later calls find it set and
  // leave it, so the figure stays the balance before the purchase.
  if (money && current_.moneyBefore < 0) current_.moneyBefore = money->currentMoney;
  // After a purchase this returns false, which is what lets StepBeforeLevel go on to tap START.
  if (!money || current_.upgradesBought > 0) return false;
  ::UpgradeButton* best = nullptr;
  for (auto* button : Platform::FindObjectsOfType<::UpgradeButton>()) {
    auto* ui = button->sceneObject().GetComponent<Platform::Button>();
    if (!Shown(button) || !ui || !ui->interactable() || button->IsMaxLevelReached) continue;
    const int32_t price = button->currentUpgradePriceForTests();
    // A price equal to the balance is still affordable: 100 money buys an upgrade that costs 100.
    if (price > money->currentMoney) continue;
    // Level by level the bot favours a different upgrade, so that each one grows.
    if (!best || price < best->currentUpgradePriceForTests()) best = button;
  }
  if (!best) return false;
  Tap(*best->sceneObject().GetComponent<Platform::Button>());
  ++current_.upgradesBought;
  const UpgradeableData* data = best->upgradeableData.get();
  // A button without data is still recorded, under the name "?", so that the purchase doesn't drop
  // out of the figures.
  current_.bought.push_back({data ? data->UpgradeableName() : std::string("?"),
                             best->currentUpgradePriceForTests()});
  return true;
}

// Works in two passes: first it lists the things ahead as lures with a signed weight, then it
// scores a row of lanes against that list and returns the x of the best. It changes nothing in the
// bot, so Steer can call it as often or as seldom as it likes.
float AutoplayBot::ChooseLane(const Platform::Vector3& player) const {
  using namespace Talvo::Game;
  std::vector<Lure> lures;
  auto ahead = [&](const Platform::Component& c) {
    const float dz = c.transform().position().z - player.z;
    // Looks from half a unit behind the player to 26 ahead. The small margin behind keeps a thing
    // in the scoring while the vehicle is still passing it.
    return dz > -0.5f && dz < kLookAhead;
  };
  auto add = [&](const Platform::Component& c, float reach, float weight) {
    const Platform::Vector3 p = c.transform().position();
    lures.push_back({p.x, p.z, reach, weight});
  };
  for (auto* gate : Platform::FindObjectsOfType<UpgradeGate>()) {
    if (!ahead(*gate) || !ColliderOn(*gate)) continue;
    const bool good = !gate->IsSealed() && gate->value > 0;
    // A good gate gains with its value: 10 gives 4 + 1 = 5, more than a coin's 1.5. A sealed gate,
    // or one at zero or below, is steered around at -6 whatever its value.
    add(*gate, HalfWidth(*gate, 1.2f), good ? 4.0f + gate->value * 0.1f : -6.0f);
  }
  for (auto* gate : Platform::FindObjectsOfType<SpecialGate>())
    if (ahead(*gate) && ColliderOn(*gate)) add(*gate, HalfWidth(*gate, 1.2f), gate->value > 0 ? 5.0f : -6.0f);
  for (auto* coin : Platform::FindObjectsOfType<Collectible>())
    if (ahead(*coin) && ColliderOn(*coin)) add(*coin, 0.5f, 1.5f);
  for (auto* ball : Platform::FindObjectsOfType<BallCollectible>())
    if (ahead(*ball) && ColliderOn(*ball)) add(*ball, 0.5f, 2.0f);
  for (auto* ball : Platform::FindObjectsOfType<HittableBall>())
    if (ahead(*ball) && ColliderOn(*ball)) add(*ball, 0.5f, 1.0f);
  // The heaviest weight of all, so at equal distance an obstacle outweighs a good special gate: -8
  // against +5.
  for (auto* obstacle : Platform::FindObjectsOfType<Obstacle>())
    if (ahead(*obstacle) && ColliderOn(*obstacle)) add(*obstacle, HalfWidth(*obstacle, 0.8f), -8.0f);
  for (auto* statue : Platform::FindObjectsOfType<Statue>())
    if (ahead(*statue) && ColliderOn(*statue)) add(*statue, HalfWidth(*statue, 0.9f), -5.0f);
  for (auto* tower : Platform::FindObjectsOfType<Tower>())
    if (ahead(*tower) && ColliderOn(*tower)) add(*tower, HalfWidth(*tower, 0.9f), -5.0f);

  // At the wall, the column whose nearest bricks are weakest: that is where the volleys
  // eat in furthest.
  for (auto* brick : Platform::FindObjectsOfType<GameEndObject>())
    if (ahead(*brick) && brick->Health() > 0) add(*brick, 1.0f, 2.0f / static_cast<float>(brick->Health()));

  // Every lane across the track, scored by what it would run into, nearer things first.
  float bestX = player.x, bestScore = -1e9f;
  // Lanes run from -3.2 to 3.2 in steps of 0.2, 33 in all. The bound is 3.21 because repeated
  // float additions may land slightly above 3.2, which would drop the last lane.
  for (float x = -3.2f; x <= 3.21f; x += 0.2f) {
    // A small cost for moving sideways: a lane 4 away starts at -0.2. With nothing ahead, it makes
    // the lane nearest the player win.
    float score = -0.05f * std::abs(x - player.x);
    for (const Lure& l : lures) {
      // Things to avoid are widened by the vehicle's half width, things to take by only 0.3. An
      // obstacle with reach 0.8 blocks lanes within 1.9 of it, while a coin with reach 0.5 draws
      // only lanes within 0.8, so the vehicle goes through it rather than past its edge.
      const float reach = l.reach + (l.weight < 0 ? kVehicleHalfWidth : 0.3f);
      if (std::abs(x - l.x) > reach) continue;
      // Falls from 1 beside the player to a floor of 0.05 at the far end of the view. An obstacle
      // 13 ahead has nearness 0.5 and adds -8 * 0.5 = -4.
      const float nearness = 1.0f - std::clamp((l.z - player.z) / kLookAhead, 0.0f, 0.95f);
      score += l.weight * nearness;
    }
    // The small margin keeps float noise from deciding between equal lanes; on a tie the lane with
    // the lower x, tried first, stays.
    if (score > bestScore + 1e-4f) {
      bestScore = score;
      bestX = x;
    }
  }
  return bestX;
}

// Drags one finger so that the controller's target x moves to the chosen lane. Each call sends at
// most one pointer event, and the error is measured afresh each time, so a move that falls short
// is made up on later calls.
void AutoplayBot::Steer() {
  Platform::EventSystem* events = Platform::EventSystem::current();
  // The vehicle of this level, found once: looking through the scene every frame costs more
  // than the rest of the bot.
  if (!player_) {
    auto* found = Platform::FindObjectOfType<Talvo::Game::Player>();
    player_ = Platform::Ref<Platform::Component>(found);
    controller_ = Platform::Ref<RunnerController>(found ? found->sceneObject().GetComponent<RunnerController>() : nullptr);
  }
  Platform::Component* player = player_.get();
  RunnerController* controller = controller_.get();
  // Also the way out for a level where no player or controller is found; the bot then sends no
  // steering.
  if (!events || !controller) return;
  const float width = static_cast<float>(Platform::Screen::width());
  const float height = static_cast<float>(Platform::Screen::height());
  if (!steering_) {
    // The first call of a drag only puts the finger down. Moves start on the next call and are
    // counted from this point.
    pointer_ = {width * 0.5f, height * 0.35f};
    events->Enqueue(Platform::InputEvent::Down(kSteerPointer, pointer_));
    steering_ = true;
    return;
  }
  // Reading the scene is the bot's dearest step; a fifth of a second between looks is
  // as quick as a person reacts.
  const double now = Platform::Time::timeAsDouble();
  if (now >= nextLook_) {
    goal_ = ChooseLane(player->transform().position());
    nextLook_ = now + 0.2;
  }
  const float goal = goal_;
  const float error = goal - controller->TargetPosX();
  // A dead zone of 0.05, so that the finger rests once the target is close enough and doesn't
  // jitter around it.
  if (std::abs(error) < 0.05f) return;
  // Turns a distance on the track into finger travel. At 160 dpi and a sensitivity of 2 a unit
  // takes 80 pixels, so an error of 0.5 moves the finger 40. The floor of 0.1 keeps a sensitivity
  // of zero from dividing by zero.
  const float pixelsPerMetre = Platform::Screen::dpi() / std::max(0.1f, controller->inputSensitivity);
  float x = pointer_.x + error * pixelsPerMetre;
  if (x < width * 0.05f || x > width * 0.95f) {
    // Out of room on the screen: lift the finger and put it down again in the middle.
    events->Enqueue(Platform::InputEvent::Up(kSteerPointer, pointer_));
    // The next call presses again in the middle. The goal is kept, so the drag goes on towards the
    // same lane; on a screen 1080 wide this happens below 54 or above 1026.
    steering_ = false;
    return;
  }
  pointer_.x = x;
  events->Enqueue(Platform::InputEvent::Move(kSteerPointer, pointer_));
}

// Waiting for the START button (after a claim: the next level's), then a tap on it.
void AutoplayBot::StepBeforeLevel(double now) {
  using namespace Talvo::Game;
  // An interstitial after a claim covers the screen until its countdown ends; a person
  // waits for it, then lets the screen settle.
  if (AdShowing()) {
    // Pushed forward for as long as the ad shows, so the settling pause further down runs from the
    // moment it closes.
    phaseTime_ = now;
    StillWaiting("the interstitial ad to close", kWaitLimitSeconds);
    return;
  }
  TutorialMenu* menu = TutorialMenu::Instance();
  Platform::Button* start = menu ? menu->StartGameButton.get() : nullptr;
  const char* startWait = phase_ == Phase::Claimed ? "the next level's START button to show"
                                                   : "the START button to show";
  if (!Shown(start) || !start->interactable()) {
    StillWaiting(startWait, kWaitLimitSeconds);
    return;
  }
  // A claim has loaded the next level once a new start button shows.
  if (phase_ == Phase::Claimed && levelRoot_.get() == start) {
    // The button is still the one tapped for the level just played, so the old level is still in
    // the scene.
    StillWaiting(startWait, kWaitLimitSeconds);
    return;
  }
  if (phase_ == Phase::Claimed) {
    ::MoneyManager* money = ::MoneyManager::Instance();
    // Compared before TryBuyUpgrade can run for the new level; a purchase in between would make
    // the gain look too small. The entry in done_ exists because StepAfterLevel adds it in the
    // same call that sets Claimed.
    const int32_t gained = money ? money->currentMoney - moneyBeforeClaim_ : 0;
    if (money) done_.back().moneyAfter = money->currentMoney;
    if (gained != done_.back().reward)
      Platform::Log::Error("Failed to claim the reward of level " + std::to_string(done_.back().level) +
                           ": the money grew by " + std::to_string(gained) + ", not by " +
                           std::to_string(done_.back().reward) + ".");
    // The count is checked only here, after the claimed money has been read, so the last level
    // gets its moneyAfter too. The run therefore ends once the following START button shows, not
    // at the tap on Claim.
    if (static_cast<int32_t>(done_.size()) >= wanted_) return Finish();
    phase_ = Phase::WaitingForStart;
    // Clears the tally, which also puts upgradesBought back to 0 and moneyBefore to -1, so that
    // TryBuyUpgrade may buy once for the new level.
    current_ = {};
    phaseTime_ = now;
  }
  if (now - phaseTime_ < 0.5) return;  // let the screen settle, as a person would
  // Leaves START for a later step, since the tap on the upgrade still has its release to send.
  if (TryBuyUpgrade()) return;
  // Remembers which button was tapped, so that after the claim the next level's button can be told
  // from this one.
  levelRoot_ = Platform::Ref<Platform::Object>(start);
  current_.level = Talvo::Hestor::Common::LevelManagement::ProgressionManager::CurrentLevelIndex() + 1;
  // Bricks and coins are counted before START is tapped, while the level is still untouched.
  // OnGameEnd measures the broken bricks against this number.
  for (auto* wall : Platform::FindObjectsOfType<GameEndManager>()) current_.bricks += wall->BricksStanding();
  for (auto* coin : Platform::FindObjectsOfType<Collectible>())
    if (coin->collectibleName == CollectibleNames::Coin && coin->sceneObject().activeInHierarchy())
      ++current_.coinsOffered;
  // Read after any purchase, so these are the prices the player faces next. Upgrades at their top
  // level have none and are left out.
  for (auto* button : Platform::FindObjectsOfType<::UpgradeButton>()) {
    const UpgradeableData* data = button->upgradeableData.get();
    if (data && !button->IsMaxLevelReached)
      current_.nextPrices.push_back({data->UpgradeableName(), button->currentUpgradePriceForTests()});
  }
  if (::MoneyManager* money = ::MoneyManager::Instance(); money && current_.moneyBefore < 0)
    current_.moneyBefore = money->currentMoney;
  Tap(*start);
  char started[96];
  std::snprintf(started, sizeof(started), "Autoplay: level %d started at %.2f s.", current_.level,
                runtime_.time().unscaledTime);
  Platform::Log::Info(started);
  phase_ = Phase::Running;
  startTime_ = now;
  // Makes the first Steer of the level press the finger anew.
  steering_ = false;
}

// The level has ended: the steering finger lifts, then a tap on Claim once it shows.
void AutoplayBot::StepAfterLevel(Platform::EventSystem& events, double now) {
  using namespace Talvo::Game;
  // The steering finger lifts in a step of its own, before the search for Claim, so that no drag
  // is still held when the button is tapped.
  if (steering_) {
    events.Enqueue(Platform::InputEvent::Up(kSteerPointer, pointer_));
    steering_ = false;
    return;
  }
  auto* ui = Platform::FindObjectOfType<LevelCompletedUI>();
  Platform::Button* claim = ui ? ui->claimButton.get() : nullptr;
  if (!Shown(claim) || !claim->interactable()) {
    StillWaiting("the Claim button to show", kWaitLimitSeconds);
    return;
  }
  // A second's pause, counted from the end of play set in OnGameEnd.
  if (now - phaseTime_ < 1.0) return;
  ::MoneyManager* money = ::MoneyManager::Instance();
  // Must be read before the tap; StepBeforeLevel subtracts it from the later balance to see what
  // the claim added.
  moneyBeforeClaim_ = money ? money->currentMoney : 0;
  Tap(*claim);
  phase_ = Phase::Claimed;
  phaseTime_ = now;
  // The reward is what the claim adds, read on the frame after the tap lands.
  current_.reward = ui->earnedMoneyInLevel;
  // Stored after the reward is set, since done_ takes a copy. Only moneyAfter is filled in later,
  // through done_.back().
  done_.push_back(current_);
}

// Runs once a frame and does one thing at a time: a pending release first, then the step that
// belongs to the phase. The phases go WaitingForStart, Running, Ended, Claimed and back to
// WaitingForStart; Done ends the cycle.
void AutoplayBot::Step(Platform::FramePhase) {
  using namespace Talvo::Game;
  Platform::EventSystem* events = Platform::EventSystem::current();
  if (!events || phase_ == Phase::Done) return;
  if (pendingUp_ >= 0) {
    events->Enqueue(Platform::InputEvent::Up(pendingUp_, pendingUpAt_));
    pendingUp_ = -1;
    // Nothing else happens in the step that releases a tap, so the lift is never mixed with a new
    // press.
    return;
  }
  const double now = Platform::Time::timeAsDouble();
  // The wait clock restarts when the phase changes, not with each thing waited for. After a claim,
  // the ad and the next START button share one limit of 60 s. waitPhase_ begins as Done, so the
  // first step sets the clock too.
  if (phase_ != waitPhase_) {
    waitPhase_ = phase_;
    waitSince_ = runtime_.time().unscaledTime;
  }
  switch (phase_) {
    case Phase::WaitingForStart:
    case Phase::Claimed:
      return StepBeforeLevel(now);
    case Phase::Running:
      // Unscaled, so that a game paused or slowed to a stop still ends the wait.
      if (runtime_.time().unscaledTime - waitSince_ > timeLimit_) {
        Platform::Log::Warning("Autoplay: level " + std::to_string(current_.level) +
                               " did not reach the wall within " + std::to_string(int(timeLimit_)) + " s.");
        timedOut_ = true;
        // The unfinished level is kept with reachedWall false, so it still shows in the report,
        // and it makes succeeded() false along with timedOut_.
        done_.push_back(current_);
        return Finish();
      }
      // Frames are sampled only while a level runs, so menus, ads and loading don't colour the
      // figures.
      frameTimes_.Add(Platform::Time::unscaledDeltaTime());
      // The short gap lets the tap on START come to its end before the steering finger goes down.
      if (steers_ && now - startTime_ > 0.2) Steer();
      return;
    case Phase::Ended:
      return StepAfterLevel(*events, now);
    case Phase::Done:
      return;
  }
}

bool AutoplayBot::StillWaiting(const char* waitingFor, double limit) {
  // Unscaled, so a game whose time scale is 0 still runs into the limit.
  const double waited = runtime_.time().unscaledTime - waitSince_;
  if (waited <= limit) return true;
  char line[200];
  // current_.level is 0 until START has been tapped. Until then the number comes from the levels
  // done in this run: with two done, the message says level 3.
  std::snprintf(line, sizeof(line),
                "Failed to play level %d: the autoplay bot waited %.0f s of game time for %s; "
                "the run ends.",
                current_.level > 0 ? current_.level : static_cast<int>(done_.size()) + 1, limit,
                waitingFor);
  Platform::Log::Error(line);
  timedOut_ = true;
  Finish();
  return false;
}

void AutoplayBot::Finish() {
  // Step returns at its top from now on, so no more input is sent in the frames that may follow
  // before the quit takes effect.
  phase_ = Phase::Done;
  Platform::Application::Quit();  // after this frame, so that the frame ends cleanly
}

bool AutoplayBot::succeeded() const {
  // wanted_ is at least 1, so an empty done_ fails here and never reaches all_of, which is true
  // for an empty range.
  if (timedOut_ || static_cast<int32_t>(done_.size()) < wanted_) return false;
  return std::all_of(done_.begin(), done_.end(), [](const AutoplayLevel& l) { return l.reachedWall; });
}

std::string BalanceJson(const std::vector<AutoplayLevel>& levels, int32_t seed) {
  // "levels" is made an array up front, so a run without levels still writes an empty list under
  // that key.
  Platform::Json out = {{"seed", seed}, {"levels", Platform::Json::array()}};
  auto purchases = [](const std::vector<AutoplayLevel::Purchase>& list) {
    // An explicit array for the same reason: a level with no purchase gets an empty list, not
    // null.
    Platform::Json a = Platform::Json::array();
    for (const auto& p : list) a.push_back({{"name", p.name}, {"price", p.price}});
    return a;
  };
  for (const AutoplayLevel& l : levels) {
    // Seconds are rounded to two decimals, so 12.3456 is written as 12.35. A moneyBefore of -1,
    // meaning not seen, is written as 0 and can't be told from an empty purse in the file.
    out["levels"].push_back({{"level", l.level},
                             {"reachedWall", l.reachedWall},
                             {"secondsToWall", std::round(l.secondsToWall * 100) / 100},
                             {"coinsOffered", l.coinsOffered},
                             {"coinsCollected", l.coins},
                             {"gatesTaken", l.gatesTaken},
                             {"bricks", l.bricks},
                             {"bricksBroken", l.bricksBroken},
                             {"reward", l.reward},
                             {"moneyBefore", std::max(0, l.moneyBefore)},
                             {"moneyAfter", l.moneyAfter},
                             {"upgradesBought", purchases(l.bought)},
                             {"nextUpgradePrices", purchases(l.nextPrices)}});
  }
  return out.dump(2) + "\n";
}

std::string AutoplayBot::Report() const {
  std::string out;
  char line[200];
  // A level record used as a sum; only the fields added up in the loop mean anything in it.
  AutoplayLevel total;
  for (const AutoplayLevel& l : done_) {
    // snprintf cuts a line that would not fit and never writes past the buffer.
    std::snprintf(line, sizeof(line),
                  "autoplay level %d: %s %.1f s, %d coins, reward %d, %d of %d bricks broken, %d gates taken\n",
                  l.level, l.reachedWall ? "wall at" : "NO WALL after", l.secondsToWall, l.coins, l.reward,
                  l.bricksBroken, l.bricks, l.gatesTaken);
    out += line;
    total.secondsToWall += l.secondsToWall;
    total.coins += l.coins;
    total.reward += l.reward;
    total.bricks += l.bricks;
    total.bricksBroken += l.bricksBroken;
    total.gatesTaken += l.gatesTaken;
    total.upgradesBought += l.upgradesBought;
  }
  std::snprintf(line, sizeof(line),
                "autoplay total: %zu levels, %.1f s, %d coins, reward %d, %d of %d bricks broken, %d gates "
                "taken, %d upgrades bought\n",
                done_.size(), total.secondsToWall, total.coins, total.reward, total.bricksBroken, total.bricks,
                total.gatesTaken, total.upgradesBought);
  out += line;
  // Without a sampled frame there is no mean or quantile to give, so the line is left out. Times
  // are kept in seconds and printed in milliseconds.
  if (frameTimes_.count() > 0) {
    // Frame times while the vehicle runs: the step of the frame loop, real time in a window.
    std::snprintf(line, sizeof(line), "autoplay frames: %zu in play, mean %.2f ms, p99 %.2f ms\n",
                  frameTimes_.count(), 1000 * frameTimes_.mean(),
                  1000 * frameTimes_.Quantile(0.99));
    out += line;
  }
  return out;
}

}  // namespace App
