// The level reward panel.
#include "game/flow/LevelCompletedUI.h"

#include <limits>

#include "core/EventBus/EventBus.h"
#include "core/Utility/NumberText.h"
#include "game/economy/MoneyManager.h"
#include "game/events/ClaimButtonClickedEvent.h"
#include "game/events/GameNames.h"
#include "core/InterfaceBus/InterfaceBus.h"
#include "levels/Databases/ILevelDatabase.h"
#include "levels/LevelServiceLocator.h"
#include "ops/Ads/IAdvertisement.h"
#include "levels/Loaders/ILevelLoader.h"
#include "platform/app/Log.h"
#include "platform/engine/Time.h"

namespace Talvo::Game {
namespace {
namespace EB = Hestor::Common::EventBus;
using Hestor::Common::Utility::NumberText;
}  // namespace

void LevelCompletedUI::OnStart() {
  if (Platform::Button* button = claimButton.get()) {
    // The button may outlive the panel, so the handler holds a Ref and looks it up at each click;
    // once the panel is gone, a click does nothing.
    Platform::Ref<LevelCompletedUI> self(this);
    button->onClick.AddListener([self] {
      if (LevelCompletedUI* alive = self.get()) alive->OnClaimButtonClick();
    });
  } else {
    Platform::Log::Error("Failed to wire the claim button on '" + name() +
                         "': LevelCompletedUI.claimButton is not set.");
  }
  // Every panel starts from the base reward, shown as a plain number; the "+ " appears with the
  // first collectible event.
  earnedMoneyInLevel = kBaseReward;
  if (Platform::Text* text = earnedMoneyText.get()) text->SetText(NumberText::Integer(earnedMoneyInLevel));
}

void LevelCompletedUI::OnEnable() {
  EB::EventBus<CollectibleCollectedEvent>::AddListener<&LevelCompletedUI::OnCollectibleCollected>(
      this);
}

void LevelCompletedUI::OnDisable() {
  EB::EventBus<CollectibleCollectedEvent>::RemoveListener<
      &LevelCompletedUI::OnCollectibleCollected>(this);
}

void LevelCompletedUI::OnCollectibleCollected(Platform::Object*, const CollectibleCollectedEvent& e) {
  // Other collectibles leave the reward alone, though the label is still rewritten below.
  if (e.collectibleName == CollectibleNames::Coin) {
    // A reward never wraps around, however many coins a level holds.
    const int64_t sum = static_cast<int64_t>(earnedMoneyInLevel) + e.value;
    // The sum is taken in 64 bits because overflow in 32-bit signed arithmetic is undefined. At
    // 2147483600, a coin worth 100 gives 2147483700, which is held at 2147483647; negative values
    // are limited the same way at the lower end.
    earnedMoneyInLevel = sum > std::numeric_limits<int32_t>::max()   ? std::numeric_limits<int32_t>::max()
                         : sum < std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::min()
                                                                     : static_cast<int32_t>(sum);
  }
  if (Platform::Text* text = earnedMoneyText.get())
    text->SetText("+ " + NumberText::Integer(earnedMoneyInLevel));
}

void LevelCompletedUI::ShowInterstitialIfAllowed() {
  using Hestor::Common::Ops::IAdvertisement;
  IAdvertisement* ads = Hestor::Common::InterfaceBus::InterfaceBus<IAdvertisement>::Get();
  // No registered ad service, or no ad of this type on hand, ends the attempt before any level
  // data is looked up.
  if (!ads || ads->GetNumberOfAds(kInterstitialAdType) < 1) return;
  const auto& locator = Hestor::Common::LevelManagement::LevelServiceLocator::Instance();
  auto* loader = locator.ActiveLoader();
  auto* database = locator.ActiveDatabase();
  // Without the level in play its ad relation is unknown, and no ad is shown.
  if (!loader || !database) return;
  const int32_t index = loader->CurrentLevelIndex();
  // Guards the Item call below: an index outside the database is treated like an unknown level,
  // and no ad is shown.
  if (index < 0 || index >= database->LevelCount()) return;
  if (!database->Item(index).CanShowInter()) return;
  const double now = Platform::Time::timeAsDouble();
  // An empty time means no ad has been shown yet, so the first is not held back. With a gap of 120
  // and an ad at 300 s, a claim at 400 s is refused and one at 420 s passes.
  if (lastInterstitialTime_ && now - *lastInterstitialTime_ < minSecondsBetweenInterstitials) return;
  ads->ShowInterstitialAd({}, "level_claim");
  // Recorded only when an ad was requested, so refused attempts don't extend the wait. The value
  // is static, so the next level's panel sees it.
  lastInterstitialTime_ = now;
}

void LevelCompletedUI::OnClaimButtonClick() {
  // The reward is credited before the claim event goes out, so listeners that read the balance
  // find it included. Without a money manager the payment is skipped and the rest still runs.
  if (MoneyManager* money = MoneyManager::Instance()) money->AddMoney(earnedMoneyInLevel);
  EB::EventBus<ClaimButtonClickedEvent>::Emit(this, ClaimButtonClickedEvent());
  // The ad screen covers the next level's tutorial screen until it closes; the flow never
  // waits for the ad, so a claim without one goes on alike.
  ShowInterstitialIfAllowed();
  auto* loader = Hestor::Common::LevelManagement::LevelServiceLocator::Instance().ActiveLoader();
  if (!loader) {
    Platform::Log::Error("Failed to load the next level from '" + name() +
                         "': the LevelServiceLocator has no level loader.");
    return;
  }
  // A load already under way is left alone. Keep this step last: starting a load can make
  // LevelShell destroy the panel's object, so nothing after it should rely on the panel.
  if (!loader->IsLoading()) loader->LoadNextLevel();
}

void LevelCompletedUI::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("earnedMoneyText", earnedMoneyText);
  v.Field("claimButton", claimButton);
  // A value read from data lasts only until OnStart, which replaces it with kBaseReward.
  v.Field("earnedMoneyInLevel", earnedMoneyInLevel);
  v.Field("minSecondsBetweenInterstitials", minSecondsBetweenInterstitials);
}

}  // namespace Talvo::Game
