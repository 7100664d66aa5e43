// UpgradeManager: keeps the stage of every upgrade, stores it, draws the upgrade buttons,
// sells the next stage for the upgrade's resource or for a rewarded ad, and announces each
// upgrade's values with ApplyUpgradeEvent. The index in `upgrades` is the upgrade id.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/assets/Visitor.h"
#include "platform/engine/Callbacks.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"
#include "upgrades/ScriptableUpgrade.h"
#include "upgrades/UI/UpgradeButton.h"
#include "upgrades/UpgradeResource.h"
#include "upgrades/UpgradeState.h"

namespace Talvo::Hestor::UpgradeSystem {

class UpgradeManager : public Platform::Component {
  PLATFORM_TYPE_NAME(UpgradeManager)

 public:
  std::vector<Platform::Ref<UpgradeResource>> resources;
  std::vector<Platform::Ref<ScriptableUpgrade>> upgrades;
  std::vector<Platform::Ref<UI::UpgradeButton>> upgradeButtons;

  // Throws std::invalid_argument when a resource of that name is registered already.
  void AddResource(UpgradeResource& upgradeResource);
  // Throws std::out_of_range when no resource of that name is registered.
  void RemoveResource(const std::string& resourceName);

  void OnUpgradeClicked(int32_t id);
  void DisplayRewardedAdForUpgrade(int32_t id);
  void ApplyUpgrade(int32_t id);
  // Throws std::out_of_range, ending the drawing, for an upgrade whose resource is not
  // registered; other failures of one upgrade go to the info log and the next is drawn.
  void DrawUpgrades();
  void OnResourceChanged();
  void OnRewardedAdWatched();

  // The stage of upgrade `id`, -1 before the first frame or for an unknown id.
  int32_t StageOf(int32_t id) const;
  int32_t AdWatchWaitingUpgradeID() const { return adWatchWaitingUpgradeID_; }

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  struct Registered {
    Platform::Ref<UpgradeResource> resource;
    Platform::Callbacks<>::Handle listener;
  };
  // The upgrade and its resource for `id`, or null after logging what is wrong; throws
  // std::out_of_range when the resource is not registered.
  ScriptableUpgrade* UpgradeFor(int32_t id, const char* operation) const;
  UpgradeResource& ResourceOf(const ScriptableUpgrade& upgrade, const char* operation) const;

  std::map<std::string, Registered> resourceDictionary_;
  std::vector<UpgradeState> upgradeStates_;
  bool statesCreated_ = false;
  int32_t adWatchWaitingUpgradeID_ = 0;
};

}  // namespace Talvo::Hestor::UpgradeSystem
