// The fixture of the upgrade manager and widget tests: an in-memory settings store, the
// event bus, one coin resource, upgrade assets loaded from memory, a fully wired upgrade
// button, and a stand-in ad service that keeps the watched callback of each request.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EventBus/EventBus.h"
#include "core/EventBus/EventBusConfigModule.h"
#include "core/EventBus/EventBusResets.h"
#include "core/InterfaceBus/InterfaceBus.h"
#include "core/InterfaceBus/InterfaceBusResets.h"
#include "core/ModuleManagement/ModuleResets.h"
#include "ops/Ads/IAdvertisement.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/MemoryAssetSource.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/engine/SceneObject.h"
#include "platform/prefs/MemorySettingsStore.h"
#include "platform/prefs/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "upgrades/Events/ApplyUpgradeEvent.h"
#include "upgrades/ScriptableUpgrade.h"
#include "upgrades/UI/UpgradeButton.h"
#include "upgrades/UpgradeManager.h"
#include "upgrades/UpgradeResource.h"
#include "upgrades/UpgradeSystemTypes.h"

namespace UpgradeTesting {

namespace US = Talvo::Hestor::UpgradeSystem;
namespace EB = Talvo::Hestor::Common::EventBus;
using Platform::SceneObject;

// Keeps each rewarded request's watched callback; nothing else is simulated.
class StandInAds final : public Talvo::Hestor::Common::Ops::IAdvertisement {
 public:
  void ShowBanner() override {}
  void HideBanner() override {}
  void ShowRewardedAd(std::function<void()> onAdWatched, std::function<void()> onAdCanceled,
                      std::function<void(int32_t)> onAdFailed, const std::string&) override {
    // The callback is stored, not run, so a test decides when the ad counts as watched by calling
    // watched[i] itself.
    watched.push_back(std::move(onAdWatched));
    // A std::function converts to true when it holds a target. One entry is pushed per request, so
    // withCancel[i] describes the same request as watched[i].
    withCancel.push_back(static_cast<bool>(onAdCanceled) || static_cast<bool>(onAdFailed));
  }
  void ShowInterstitialAd(std::function<void()>, const std::string&) override {}
  int32_t GetNumberOfAds(int32_t) override { return 1; }
  void OnTrackingConsent(bool) override {}

  std::vector<std::function<void()>> watched;
  std::vector<bool> withCancel;
};

// The parts of an upgrade button, each on its own object.
struct ButtonParts {
  // These pointers own nothing. They point at components and objects living in the scene, and must
  // not be followed once the button's objects are destroyed.
  US::UI::UpgradeButton* button = nullptr;
  Platform::Text *level = nullptr, *price = nullptr, *description = nullptr, *max = nullptr,
                 *value = nullptr, *name = nullptr;
  Platform::Button* press = nullptr;
  Platform::Image *tint = nullptr, *current = nullptr, *next = nullptr;
  SceneObject *priceHolder = nullptr, *levelBar = nullptr, *adButton = nullptr, *coinIcon = nullptr;
};

// Builds the object tree first and then wires each part into the UpgradeButton. The widget and the
// clickable Button share the root object, so destroying the object of parts.button removes both.
inline ButtonParts MakeButton(const std::string& name) {
  ButtonParts p;
  SceneObject& root = SceneObject::Create(name);
  Platform::Transform* parent = &root.transform();
  auto object = [](const char* n, Platform::Transform* under) -> SceneObject& {
    return SceneObject::Create(n, under);
  };
  p.button = &root.AddComponent<US::UI::UpgradeButton>();
  p.press = &root.AddComponent<Platform::Button>();
  p.name = &object("Name", parent).AddComponent<Platform::Text>();
  p.level = &object("Level", parent).AddComponent<Platform::Text>();
  p.priceHolder = &object("Prices", parent);
  // The price label and the coin icon sit under the price holder, and the two fill images under
  // the level bar, matching the parent objects handed to the widget below.
  p.price = &object("Price", &p.priceHolder->transform()).AddComponent<Platform::Text>();
  p.coinIcon = &object("Coin Icon", &p.priceHolder->transform());
  p.description = &object("Description", parent).AddComponent<Platform::Text>();
  p.max = &object("Max", parent).AddComponent<Platform::Text>();
  p.value = &object("Value", parent).AddComponent<Platform::Text>();
  p.tint = &object("Tint", parent).AddComponent<Platform::Image>();
  p.levelBar = &object("Level Bar", parent);
  p.current = &object("Current", &p.levelBar->transform()).AddComponent<Platform::Image>();
  p.next = &object("Next", &p.levelBar->transform()).AddComponent<Platform::Image>();
  p.adButton = &object("Ad Button", parent);
  US::UI::UpgradeButton& b = *p.button;
  b.upgradeNameLabel = p.name;
  b.levelLabel = p.level;
  b.priceLabelsParent = p.priceHolder;
  b.priceLabels = {p.price};
  b.resourceIconGO = p.coinIcon;
  b.descriptionLabel = p.description;
  b.maxDescriptionLabel = p.max;
  b.valueText = p.value;
  b.disableDarkTint = p.tint;
  b.levelBarParent = p.levelBar;
  b.curentLevelFillImage = p.current;
  b.nextLevelFill = p.next;
  b.adWatchButtonParent = p.adButton;
  b.button = p.press;
  return p;
}

// Shares one wired-up world between the upgrade tests. A test typically makes a coin and a button,
// loads an upgrade, joins them with Manager and then runs a frame, in which the manager starts,
// draws the button and announces the current stage.
class UpgradeTest : public Testing::EngineTest {
 protected:
  void SetUp() override {
    // Modules, event bus and interface bus are static, so leftovers of an earlier test are dropped
    // before anything is registered. The listener comes last because the reset would remove it
    // again.
    ResetStatics();
    Platform::Settings::Install(std::make_unique<Platform::MemorySettingsStore>());
    Platform::TypeRegistry::ResetForTests();
    // Has to precede any call of Upgrade, whose JSON names its class by the "type" string.
    US::RegisterUpgradeSystemTypes();
    config.Bootstrap();
    config.SetLogEmit(false);
    EB::EventBus<US::Events::ApplyUpgradeEvent>::AddListener({this, &UpgradeTest::OnApply});
  }
  void TearDown() override {
    // The base teardown runs first, while the assets, the buses and the settings store still exist
    // for whatever it shuts down.
    EngineTest::TearDown();
    // This also destroys the memory source, which the database owns, so `source` dangles from here
    // on.
    assets.reset();
    // Drops the listener and the ad service registered with pointers into this fixture, before the
    // fixture itself goes away.
    ResetStatics();
    Platform::TypeRegistry::ResetForTests();
    Platform::Settings::ResetForTests();
  }
  static void ResetStatics() {
    Talvo::Hestor::Common::ModuleManagement::ModuleResets::ResetAllForTests();
    EB::EventBusResets::ResetAllForTests();
    Talvo::Hestor::Common::InterfaceBus::InterfaceBusResets::ResetAllForTests();
  }

  // An upgrade asset "upgrades/<key>.asset.json" named `key`, stages [1] [2] [3] priced
  // 0, 10, 20, paid in Coin.
  US::ScriptableUpgrade& Upgrade(const std::string& key, bool persistent, bool nonMaxable,
                                 const std::string& resourceName = "Coin") {
    const std::string path = "upgrades/" + key + ".asset.json";
    // The two flags are spliced in as bare JSON booleans and the resource name between quotes. The
    // display name is "Speed" for any key, so tests can tell the shown name from the key under
    // which the stage is stored.
    source->Add(path, R"({"type": "ScriptableUpgrade", "UpgradeName": "Speed",
      "upgradeStage": [{"UpgradedValue": [1], "Price": 0}, {"UpgradedValue": [2], "Price": 10},
                       {"UpgradedValue": [3], "Price": 20}],
      "PersistentBetweenLevels": )" +
                          std::string(persistent ? "true" : "false") + R"(, "nonMaxable": )" +
                          (nonMaxable ? "true" : "false") + R"(, "resourceName": ")" +
                          resourceName + R"("})");
    US::ScriptableUpgrade* upgrade = assets->Load<US::ScriptableUpgrade>(path);
    // The first error is read only if there is one, so a failed load with an empty error list
    // still gives a plain test failure.
    EXPECT_NE(upgrade, nullptr) << (assets->errors().empty() ? "" : assets->errors()[0].Message());
    return *upgrade;
  }
  US::UpgradeResource& Coin(float value) {
    auto& r = SceneObject::Create("Coins").AddComponent<US::UpgradeResource>();
    // Name and value are set before the first frame, in which the resource loads. "Coin" is also
    // the default resource of Upgrade, so the two match unless a test asks for another name.
    r.resourceName = "Coin";
    r.value = value;
    return r;
  }
  // A manager selling `upgrade` for `coin` through one button.
  US::UpgradeManager& Manager(US::UpgradeResource& coin, US::ScriptableUpgrade& upgrade,
                              ButtonParts& parts) {
    auto& object = SceneObject::Create("Upgrades");
    object.SetActive(false);  // filled in before it comes alive, as a scene file would
    auto& m = object.AddComponent<US::UpgradeManager>();
    m.resources = {&coin};
    m.upgrades = {&upgrade};
    // Buttons and upgrades are paired by position, and that position is the upgrade id: the single
    // upgrade here has id 0 in clicks, StageOf and the apply events.
    m.upgradeButtons = {parts.button};
    object.SetActive(true);
    return m;
  }
  void RegisterAds() {
    Talvo::Hestor::Common::InterfaceBus::InterfaceBus<
        Talvo::Hestor::Common::Ops::IAdvertisement>::Register(&ads);
  }
  // Notes an event as "<id>:<first value>", or "<id>:-" without values. The number is the upgraded
  // value and not the stage: reaching stage 1 of upgrade 0 gives "0:2".
  void OnApply(Platform::Object*, const US::Events::ApplyUpgradeEvent& e) {
    applied.push_back(std::to_string(e.upgradeID) + ":" +
                      (e.values.empty() ? std::string("-") : std::to_string(int(e.values[0]))));
  }
  static Platform::SettingsStore& store() { return Platform::Settings::Current(); }
  // Rounds to whole frames at 60 a second: 0.5 gives 30, and 0.26 gives 15.6 and so 16.
  void Seconds(double seconds) { Frame(static_cast<int>(std::lround(seconds * 60))); }

  EB::EventBusConfigModule config;
  // Kept as a raw pointer so that Upgrade can add files after the database has taken ownership. It
  // must stay declared before `assets`, since members are initialized in declaration order and the
  // database is built from it.
  Platform::MemoryAssetSource* source = new Platform::MemoryAssetSource();
  std::unique_ptr<Platform::AssetDatabase> assets =
      std::make_unique<Platform::AssetDatabase>(std::unique_ptr<Platform::AssetSource>(source));
  StandInAds ads;
  std::vector<std::string> applied;
};

}  // namespace UpgradeTesting
