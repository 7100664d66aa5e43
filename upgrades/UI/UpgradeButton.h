// UpgradeButton: shows one upgrade's name, level, price, value and purchase state, and
// reports purchase and advertisement clicks with its upgrade id. Every reference may be
// left empty; the part of the display that uses it is then skipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/PersistentCallbacks.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Platform {
// Holds the references, text formats and click callbacks that make up one upgrade's button. An
// owner subscribes to the two callbacks, calls SetButtonVisual for the fixed name and icon, and
// calls UpdateButtonVisual whenever the stage or the resource amount changes. The other Set
// methods are steps of that update.
class SceneObject;
}  // namespace Platform

namespace Talvo::Hestor::UpgradeSystem::UI {

class UpgradeButton : public Platform::Component {
  PLATFORM_TYPE_NAME(UpgradeButton)

 public:
  // Sent as the argument of both callbacks. UpgradeManager uses it as an index into its upgrades,
  // so it has to equal this button's position there.
  int32_t upgradeID = 0;
  // Decides what an unaffordable upgrade shows: the ad button in place of the prices when true, a
  // tinted button that cannot be pressed when false.
  bool enableRewardedOnInsufficientResource = false;
  std::string priceFormat = "{0}";
  std::string valueFormat = "{0}";
  // {0} takes the number of upgrades made, counted from zero: a count of 3 gives "Lvl 3".
  std::string levelFormat = "Lvl {0}";
  Platform::Ref<Platform::Image> upgradeIconImage;
  Platform::Ref<Platform::Text> upgradeNameLabel;
  Platform::Ref<Platform::Button> button;
  Platform::Ref<Platform::Image> curentLevelFillImage;
  Platform::Ref<Platform::Image> nextLevelFill;
  Platform::Ref<Platform::Image> disableDarkTint;
  Platform::Ref<Platform::Text> maxDescriptionLabel;
  // The holders' scene objects (a Transform is not a component here).
  Platform::Ref<Platform::SceneObject> priceLabelsParent;
  Platform::Ref<Platform::SceneObject> levelBarParent;
  Platform::Ref<Platform::Text> valueText;
  Platform::Ref<Platform::SceneObject> adWatchButtonParent;
  Platform::Ref<Platform::SceneObject> resourceIconGO;
  Platform::PersistentCallbacks<int32_t> OnUpgradeClicked;
  Platform::PersistentCallbacks<int32_t> OnRewardedAdClicked;
  Platform::Ref<Platform::Text> descriptionLabel;
  std::string maxDescription = "fully upgraded";
  Platform::Ref<Platform::Text> levelLabel;
  // Each label gets the same price text.
  std::vector<Platform::Ref<Platform::Text>> priceLabels;

  void OnButtonClick();
  void OnRewardedAdButtonClicked();

  void SetButtonVisual(const std::string& upgradeName, const std::string& icon);
  // An empty list of values leaves the value text unchanged.
  void UpdateButtonVisual(const std::string& upgradeName, int32_t timesOfUpgrade,
                          int32_t numberOfStages, float price, bool canBeAfforded,
                          const std::string& increaseAmountDescription,
                          const std::vector<float>& values, bool nonMaxable);

  void SetLevelFill(int32_t timesOfUpgrade, int32_t numberOfStages);
  void SetAffordableVisual(bool canBeAfforded);
  void SetUnlockableByAd(bool enabled);
  void SetInteractable(bool isInteractable, bool applyTint);
  void SetDescriptionLabel(const std::string& increaseAmountDescription,
                           const std::string& upgradeName);
  void SetPriceLabels(float price);
  void SetValueText(const std::vector<float>& values);
  void SetMaxed();

  // Read access to a private format, which is set through Reflect.
  const std::string& DescriptionFormat() const { return descriptionFormat; }

  void Reflect(Platform::Visitor& v) override;

 private:
  // Multi-line; set per scene.
  std::string descriptionFormat = "<lowercase><#004DFF>+{0}</color> {1} increase</lowercase>";
};

}  // namespace Talvo::Hestor::UpgradeSystem::UI
