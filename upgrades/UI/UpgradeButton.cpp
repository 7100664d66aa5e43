// The upgrade button's display states.
#include "upgrades/UI/UpgradeButton.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "upgrades/UpgradeText.h"

namespace Talvo::Hestor::UpgradeSystem::UI {
namespace {

// Turns an upgrade's stage, price and affordability into texts, fill amounts and shown or hidden
// scene objects, and passes clicks on with the button's id. UpdateButtonVisual is the entry for a
// redraw: it picks the purchase or the maxed display and hands the parts to the Set methods. No
// upgrade data is remembered between calls, so the caller passes the full state each time.
// SetButtonVisual fills in the name label and icon, which a redraw leaves alone.
void Show(Platform::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
template <class C>
void ShowComponent(const Platform::Ref<C>& c, bool shown) {
  // Toggles the whole scene object that holds the component, so whatever else sits on that object
  // is affected too.
  if (C* component = c.get()) component->sceneObject().SetActive(shown);
}

}  // namespace

void UpgradeButton::OnButtonClick() {
  OnUpgradeClicked.Invoke(upgradeID);
}

void UpgradeButton::OnRewardedAdButtonClicked() {
  OnRewardedAdClicked.Invoke(upgradeID);
}

void UpgradeButton::SetButtonVisual(const std::string& upgradeName, const std::string& icon) {
  if (Platform::Text* label = upgradeNameLabel.get()) label->SetText(upgradeName);
  if (Platform::Image* image = upgradeIconImage.get()) image->sprite = icon;
}

void UpgradeButton::UpdateButtonVisual(const std::string& upgradeName, int32_t timesOfUpgrade,
                                       int32_t numberOfStages, float price, bool canBeAfforded,
                                       const std::string& increaseAmountDescription,
                                       const std::vector<float>& values, bool nonMaxable) {
  if (Platform::Text* label = levelLabel.get())
    label->SetText(FormatText(levelFormat, {GeneralNumber(timesOfUpgrade)}));
  // With 5 stages, counts 0 to 3 still have a next stage to sell. Count 4 is the last and shows
  // the maxed display, unless nonMaxable keeps the purchase display.
  if (timesOfUpgrade < numberOfStages - 1 || nonMaxable) {
    SetLevelFill(timesOfUpgrade, numberOfStages);
    SetDescriptionLabel(increaseAmountDescription, upgradeName);
    SetPriceLabels(price);
    SetAffordableVisual(canBeAfforded);
  } else {
    SetMaxed();
  }
  // Runs for the maxed display too, so the value stays current at the last stage.
  SetValueText(values);
}

void UpgradeButton::SetLevelFill(int32_t timesOfUpgrade, int32_t numberOfStages) {
  Platform::SceneObject* bar = levelBarParent.get();
  if (!bar) return;
  bar->SetActive(true);
  auto fill = [numberOfStages](int32_t level) {
    // No stages counts as full, which also avoids a division by zero.
    if (numberOfStages <= 0) return 1.0f;
    // The casts keep the fraction: 1 of 5 gives 0.2, where integer division would give 0. The
    // clamp holds counts above the number of stages at 1.
    return std::clamp(static_cast<float>(level) / static_cast<float>(numberOfStages), 0.0f, 1.0f);
  };
  // Both bars are filled images by their role; a scene file cannot name an Image's type
  // (its key "type" names the component), so the bars are made filled here.
  if (Platform::Image* current = curentLevelFillImage.get()) {
    current->type = Platform::Image::Type::Filled;
    current->SetFillAmount(fill(timesOfUpgrade));
  }
  if (Platform::Image* next = nextLevelFill.get()) {
    next->type = Platform::Image::Type::Filled;
    // One stage ahead of the current bar: at count 1 of 5 this one shows 0.4 and the other 0.2.
    next->SetFillAmount(fill(timesOfUpgrade + 1));
  }
}

void UpgradeButton::SetAffordableVisual(bool canBeAfforded) {
  if (canBeAfforded) {
    SetUnlockableByAd(false);
    SetInteractable(true, true);
  } else if (enableRewardedOnInsufficientResource) {
    SetUnlockableByAd(true);
  } else {
    SetUnlockableByAd(false);
    SetInteractable(false, true);
  }
}

void UpgradeButton::SetUnlockableByAd(bool enabled) {
  Show(adWatchButtonParent.get(), enabled);
  // SetPriceLabels activates the holder, so the labels are toggled one by one here to let the ad
  // button take the place of the prices.
  for (const auto& label : priceLabels) ShowComponent(label, !enabled);
  Show(resourceIconGO.get(), !enabled);
}

void UpgradeButton::SetInteractable(bool isInteractable, bool applyTint) {
  if (Platform::Button* b = button.get()) b->SetInteractable(isInteractable);
  // The tint shows when the button is not interactable. With applyTint false it keeps its present
  // state, as in the call from SetMaxed.
  if (applyTint) ShowComponent(disableDarkTint, !isInteractable);
}

void UpgradeButton::SetDescriptionLabel(const std::string& increaseAmountDescription,
                                        const std::string& upgradeName) {
  Platform::Text* label = descriptionLabel.get();
  if (!label) return;
  label->sceneObject().SetActive(true);
  label->SetText(FormatText(descriptionFormat, {increaseAmountDescription, upgradeName}));
}

void UpgradeButton::SetPriceLabels(float price) {
  Platform::SceneObject* holder = priceLabelsParent.get();
  // Without the holder the labels keep their old text, even when priceLabels has entries.
  if (!holder) return;
  const std::string text = FormatText(priceFormat, {GeneralNumber(static_cast<double>(price))});
  holder->SetActive(true);
  for (const auto& ref : priceLabels)
    if (Platform::Text* label = ref.get()) label->SetText(text);
}

void UpgradeButton::SetValueText(const std::vector<float>& values) {
  Platform::Text* label = valueText.get();
  // An empty list leaves the last text in place; the check also guards the read of values[0]
  // below, the one value that is shown.
  if (!label || values.empty()) return;
  label->SetText(FormatText(valueFormat, {GeneralNumber(static_cast<double>(values[0]))}));
}

void UpgradeButton::SetMaxed() {
  SetInteractable(false, false);
  ShowComponent(descriptionLabel, false);
  Show(priceLabelsParent.get(), false);
  Show(levelBarParent.get(), false);
  if (Platform::Text* label = maxDescriptionLabel.get()) {
    label->sceneObject().SetActive(true);
    label->SetText(maxDescription);
  }
}

// The strings are the names under which a visitor meets the fields, so a renamed member needs its
// string kept wherever data uses it. The base class's fields come first.
void UpgradeButton::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("upgradeID", upgradeID);
  v.Field("enableRewardedOnInsufficientResource", enableRewardedOnInsufficientResource);
  v.Field("priceFormat", priceFormat);
  v.Field("valueFormat", valueFormat);
  v.Field("levelFormat", levelFormat);
  v.Field("descriptionFormat", descriptionFormat);
  v.Field("upgradeIconImage", upgradeIconImage);
  v.Field("upgradeNameLabel", upgradeNameLabel);
  v.Field("button", button);
  v.Field("curentLevelFillImage", curentLevelFillImage);
  v.Field("nextLevelFill", nextLevelFill);
  v.Field("disableDarkTint", disableDarkTint);
  v.Field("maxDescriptionLabel", maxDescriptionLabel);
  v.Field("priceLabelsParent", priceLabelsParent);
  v.Field("levelBarParent", levelBarParent);
  v.Field("valueText", valueText);
  v.Field("adWatchButtonParent", adWatchButtonParent);
  v.Field("resourceIconGO", resourceIconGO);
  v.Field("OnUpgradeClicked", OnUpgradeClicked);
  v.Field("OnRewardedAdClicked", OnRewardedAdClicked);
  v.Field("descriptionLabel", descriptionLabel);
  v.Field("maxDescription", maxDescription);
  v.Field("levelLabel", levelLabel);
  v.Field("priceLabels", priceLabels);
  v.Method("OnButtonClick", &UpgradeButton::OnButtonClick);
  v.Method("OnRewardedAdButtonClicked", &UpgradeButton::OnRewardedAdButtonClicked);
}

}  // namespace Talvo::Hestor::UpgradeSystem::UI
