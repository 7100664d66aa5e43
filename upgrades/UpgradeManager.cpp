// Selling upgrade stages for resources or rewarded ads, and drawing their buttons.
#include "upgrades/UpgradeManager.h"

#include <stdexcept>

#include "core/EventBus/EventBus.h"
#include "core/InterfaceBus/InterfaceBus.h"
#include "core/Utility/NumberText.h"
#include "ops/Ads/Events/RewardedWatchedEvent.h"
#include "ops/Ads/IAdvertisement.h"
#include "platform/app/Log.h"
#include "platform/engine/SceneObject.h"
#include "upgrades/Events/ApplyUpgradeEvent.h"

namespace Talvo::Hestor::UpgradeSystem {
namespace {

using Common::Utility::NumberText;

// Ties upgrades to resources by name and to buttons by index. OnCreate registers the resources and
// listens to their changes; OnStart then loads a state for each entry of upgrades, announces its
// values, connects the buttons and draws. A paid click runs through OnUpgradeClicked to
// ApplyUpgrade and then Spend, whose notification comes back through OnResourceChanged and
// redraws. The ad path ends in OnRewardedAdWatched, which applies the upgrade without payment and
// redraws by itself. The lists upgrades, upgradeStates_ and upgradeButtons share one index, so
// their order must stay fixed after OnStart.
std::string Number(size_t n) {
  return NumberText::Integer(static_cast<int64_t>(n));
}

}  // namespace

void UpgradeManager::AddResource(UpgradeResource& upgradeResource) {
  const std::string& key = upgradeResource.resourceName;
  // Checked before anything is changed, so a refused resource gets neither a listener nor an
  // entry.
  if (resourceDictionary_.count(key)) {
    throw std::invalid_argument("Failed to add the resource '" + key + "' of '" +
                                upgradeResource.sceneObject().name() +
                                "' to the UpgradeManager of '" + sceneObject().name() +
                                "': a resource of that name is registered already. Give each "
                                "resource its own name.");
  }
  // The callback holds a Ref instead of this, so it can test whether the manager is still there
  // before calling it.
  Platform::Ref<UpgradeManager> self(this);
  const auto handle = upgradeResource.onResourceChanged.AddListener([self] {
    if (UpgradeManager* manager = self.get()) manager->OnResourceChanged();
  });
  // The handle is kept because RemoveResource and OnDestroy need it to take this one listener off
  // again.
  resourceDictionary_[key] = {Platform::Ref<UpgradeResource>(upgradeResource), handle};
}

void UpgradeManager::RemoveResource(const std::string& resourceName) {
  auto it = resourceDictionary_.find(resourceName);
  if (it == resourceDictionary_.end()) {
    throw std::out_of_range("Failed to remove the resource '" + resourceName +
                            "' from the UpgradeManager of '" + sceneObject().name() +
                            "': no resource of that name is registered.");
  }
  if (UpgradeResource* r = it->second.resource.get())
    r->onResourceChanged.RemoveListener(it->second.listener);
  resourceDictionary_.erase(it);
}

ScriptableUpgrade* UpgradeManager::UpgradeFor(int32_t id, const char* operation) const {
  // The negative test comes first, since the cast would turn -1 into a huge index. Before OnStart
  // the state list is empty, so any id is refused.
  if (id < 0 || static_cast<size_t>(id) >= upgradeStates_.size()) {
    Platform::Log::Error(std::string("Failed to ") + operation + " the upgrade " +
                         NumberText::Integer(id) + " of '" + sceneObject().name() +
                         "': the UpgradeManager has " + Number(upgradeStates_.size()) +
                         " upgrades" + (statesCreated_ ? "." : " before its first frame."));
    return nullptr;
  }
  // The bound was checked against upgradeStates_, which OnStart fills with one state per entry of
  // upgrades. Shrinking upgrades later would make this read out of range.
  ScriptableUpgrade* upgrade = upgrades[static_cast<size_t>(id)].get();
  if (!upgrade) {
    Platform::Log::Error(std::string("Failed to ") + operation + " the upgrade " +
                         NumberText::Integer(id) + " of '" + sceneObject().name() +
                         "': UpgradeManager.upgrades has no asset at that index.");
  }
  return upgrade;
}

UpgradeResource& UpgradeManager::ResourceOf(const ScriptableUpgrade& upgrade,
                                            const char* operation) const {
  auto it = resourceDictionary_.find(upgrade.resourceName);
  // A name that is not registered and an entry whose resource is gone both end as null and share
  // one error.
  UpgradeResource* r = it == resourceDictionary_.end() ? nullptr : it->second.resource.get();
  if (!r) {
    throw std::out_of_range(std::string("Failed to ") + operation + " the upgrade '" +
                            upgrade.name() + "' of '" + sceneObject().name() +
                            "': no resource named '" + upgrade.resourceName +
                            "' is registered with the UpgradeManager. Add it to "
                            "UpgradeManager.resources.");
  }
  return *r;
}

void UpgradeManager::OnCreate() {
  resourceDictionary_.clear();
  for (size_t i = 0; i < resources.size(); ++i) {
    UpgradeResource* r = resources[i].get();
    if (!r) {
      Platform::Log::Error("Failed to add the resource " + Number(i) + " of '" +
                           sceneObject().name() +
                           "': UpgradeManager.resources has no resource at that index.");
      // An empty slot is logged and the rest are still registered. A duplicate name, by contrast,
      // throws out of AddResource and ends the loop.
      continue;
    }
    AddResource(*r);
  }
}

void UpgradeManager::OnStart() {
  upgradeStates_.clear();
  upgradeStates_.reserve(upgrades.size());
  for (size_t i = 0; i < upgrades.size(); ++i) {
    // An empty asset still gets a state, so that the index in upgradeStates_ stays the upgrade id.
    upgradeStates_.emplace_back(upgrades[i].get());
    UpgradeState& state = upgradeStates_.back();
    state.Load();
    // Announces the loaded stage so that listeners can start from it; an entry without values
    // sends an empty list.
    Common::EventBus::EventBus<Events::ApplyUpgradeEvent>::Emit(
        this, Events::ApplyUpgradeEvent(static_cast<int32_t>(i),
                                        state.GetValue().value_or(std::vector<float>{})));
  }
  Platform::Ref<UpgradeManager> self(this);
  for (size_t i = 0; i < upgradeButtons.size(); ++i) {
    if (i >= upgrades.size()) {
      Platform::Log::Error("Failed to set up the upgrade buttons of '" + sceneObject().name() +
                           "': UpgradeManager has " + Number(upgradeButtons.size()) +
                           " upgradeButtons but only " + Number(upgrades.size()) +
                           " upgrades; the buttons from " + Number(i) +
                           " on are left as they are.");
      break;
    }
    UI::UpgradeButton* button = upgradeButtons[i].get();
    ScriptableUpgrade* upgrade = upgrades[i].get();
    if (!button || !upgrade) continue;
    button->SetButtonVisual(upgrade->UpgradeName, upgrade->UpgradeIcon);
    // The id comes from the button's own upgradeID, not from i, so the two have to agree.
    button->OnUpgradeClicked.AddListener([self](int32_t id) {
      if (UpgradeManager* manager = self.get()) manager->OnUpgradeClicked(id);
    });
    button->OnRewardedAdClicked.AddListener([self](int32_t id) {
      if (UpgradeManager* manager = self.get()) manager->DisplayRewardedAdForUpgrade(id);
    });
  }
  // Must precede the draw, which returns at once while this is false.
  statesCreated_ = true;
  DrawUpgrades();
}

void UpgradeManager::OnDestroy() {
  for (auto& [name, entry] : resourceDictionary_)
    if (UpgradeResource* r = entry.resource.get())
      r->onResourceChanged.RemoveListener(entry.listener);
  resourceDictionary_.clear();
}

void UpgradeManager::DrawUpgrades() {
  // A resource can notify before OnStart has built the states, for instance from its own Load. The
  // first draw is then left to OnStart.
  if (!statesCreated_) return;
  for (size_t i = 0; i < upgradeStates_.size(); ++i) {
    ScriptableUpgrade* upgrade = upgrades[i].get();
    if (!upgrade) {
      Platform::Log::Info("Failed to draw the upgrade " + Number(i) + " of '" +
                          sceneObject().name() +
                          "': UpgradeManager.upgrades has no asset at that index.");
      continue;
    }
    UpgradeResource& resource = ResourceOf(*upgrade, "draw");
    try {
      const int32_t stage = upgradeStates_[i].stage;
      // The price is that of the next stage, while the increase and the value are asked for the
      // current one: at stage 2 the button gets the price of stage 3.
      const float price = upgrade->GetPrice(stage + 1);
      // Equality counts as affordable, as in OnUpgradeClicked, so that the button and the sale
      // agree.
      const bool affordable = resource.value >= price;
      const std::string increase = upgrade->GetIncreaseAmountString(stage);
      UI::UpgradeButton* button = i < upgradeButtons.size() ? upgradeButtons[i].get() : nullptr;
      if (!button) {
        throw std::out_of_range("Failed to draw the upgrade '" + upgrade->name() + "' of '" +
                                sceneObject().name() +
                                "': UpgradeManager.upgradeButtons has no "
                                "button " +
                                Number(i) + ".");
      }
      button->UpdateButtonVisual(
          upgrade->UpgradeName, stage, upgrade->UpgradeCount(), price, affordable, increase,
          upgrade->GetValue(stage).value_or(std::vector<float>{}), upgrade->nonMaxable);
    } catch (const std::exception& e) {
      Platform::Log::Info(e.what());
    }
  }
}

void UpgradeManager::OnResourceChanged() {
  DrawUpgrades();
}

void UpgradeManager::OnUpgradeClicked(int32_t id) {
  ScriptableUpgrade* upgrade = UpgradeFor(id, "buy");
  if (!upgrade) return;
  UpgradeResource& resource = ResourceOf(*upgrade, "buy");
  // Read before ApplyUpgrade, which can raise the stage and with it the price that this expression
  // finds.
  const float price = upgrade->GetPrice(upgradeStates_[static_cast<size_t>(id)].stage + 1);
  if (price <= resource.value) {
    ApplyUpgrade(id);
    // Comes after the stage has risen because the notification from Spend redraws the buttons,
    // which then show the new stage and the reduced amount together. The other order would draw
    // the old stage.
    resource.Spend(price);
  } else {
    DisplayRewardedAdForUpgrade(id);
  }
}

void UpgradeManager::ApplyUpgrade(int32_t id) {
  ScriptableUpgrade* upgrade = UpgradeFor(id, "apply");
  if (!upgrade) return;
  UpgradeState& state = upgradeStates_[static_cast<size_t>(id)];
  state.ApplyUpgrade();
  // Sent after the step, so it carries the values of the stage now reached.
  Common::EventBus::EventBus<Events::ApplyUpgradeEvent>::Emit(
      this, Events::ApplyUpgradeEvent(id, state.GetValue().value_or(std::vector<float>{})));
  // The stage of other upgrades is kept in upgradeStates_ alone and is not written here.
  if (upgrade->PersistentBetweenLevels) state.Save();
}

void UpgradeManager::DisplayRewardedAdForUpgrade(int32_t id) {
  // OnRewardedAdWatched reads the id from here. One id is held at a time, and a later request
  // replaces it.
  adWatchWaitingUpgradeID_ = id;
  auto* ads = Common::InterfaceBus::InterfaceBus<Common::Ops::IAdvertisement>::Get();
  if (!ads) {
    Platform::Log::Error("Failed to offer a rewarded ad for the upgrade " +
                         NumberText::Integer(id) + " of '" + sceneObject().name() +
                         "': no IAdvertisement service is registered on the interface bus.");
    return;
  }
  Platform::Ref<UpgradeManager> self(this);
  ads->ShowRewardedAd(
      [self] {
        if (UpgradeManager* manager = self.get()) manager->OnRewardedAdWatched();
      },
      nullptr, nullptr, "");
}

void UpgradeManager::OnRewardedAdWatched() {
  const int32_t id = adWatchWaitingUpgradeID_;
  ScriptableUpgrade* upgrade = UpgradeFor(id, "grant");
  if (!upgrade) return;
  ApplyUpgrade(id);
  // No resource was spent, so no change notification triggers the redraw.
  DrawUpgrades();
  Common::EventBus::EventBus<Common::Ops::RewardedWatchedEvent>::Emit(
      this, Common::Ops::RewardedWatchedEvent(upgrade->UpgradeName));
}

int32_t UpgradeManager::StageOf(int32_t id) const {
  if (id < 0 || static_cast<size_t>(id) >= upgradeStates_.size()) return -1;
  return upgradeStates_[static_cast<size_t>(id)].stage;
}

// The dictionary, the states and the waiting ad id are left out; they are built at run time.
void UpgradeManager::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("resources", resources);
  v.Field("upgrades", upgrades);
  v.Field("upgradeButtons", upgradeButtons);
  v.Method("DrawUpgrades", &UpgradeManager::DrawUpgrades);
}

}  // namespace Talvo::Hestor::UpgradeSystem
