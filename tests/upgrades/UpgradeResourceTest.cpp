// Upgrade resources: loading defaults and stored values under the name and name + "Inf",
// the order of storing and notifying, change requests by exact name, and the early load.
#include <gtest/gtest.h>

#include <limits>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/EventBus/EventBus.h"
#include "core/EventBus/EventBusConfigModule.h"
#include "core/EventBus/EventBusResets.h"
#include "core/ModuleManagement/ModuleResets.h"
#include "platform/engine/SceneObject.h"
#include "platform/prefs/MemorySettingsStore.h"
#include "platform/prefs/Settings.h"
#include "tests/support/EngineFixture.h"
#include "upgrades/ResourceChangeEvent.h"
#include "upgrades/UpgradeResource.h"

namespace {

using Platform::SceneObject;
using Talvo::Hestor::Common::EventBus::EventBus;
using Talvo::Hestor::Common::EventBus::EventBusConfigModule;
using Talvo::Hestor::Common::EventBus::EventBusResets;
using Talvo::Hestor::Common::ModuleManagement::ModuleResets;
using Talvo::Hestor::UpgradeSystem::ResourceChangeEvent;
using Talvo::Hestor::UpgradeSystem::UpgradeResource;

// Gives every test an empty in-memory settings store and a freshly reset module list and event
// bus, so nothing stored or subscribed by one test can reach the next. The tests share `notes` and
// the store, which is why some of them clear both midway.
class UpgradeResourceTest : public Testing::EngineTest {
 protected:
  void SetUp() override {
    ModuleResets::ResetAllForTests();
    EventBusResets::ResetAllForTests();
    Platform::Settings::Install(std::make_unique<Platform::MemorySettingsStore>());
    config.Bootstrap();
    config.SetLogEmit(false);
  }
  // The base teardown goes first, while the bus and the settings store are still installed, so
  // whatever it sets off still finds them.
  void TearDown() override {
    EngineTest::TearDown();
    EventBusResets::ResetAllForTests();
    ModuleResets::ResetAllForTests();
    Platform::Settings::ResetForTests();
  }

  // A resource named `name`; each notification notes the amount stored at that moment
  // (none while nothing is stored).
  UpgradeResource& Make(const std::string& name, float value, bool saved) {
    // The fields are set after the component is added but before any frame or read, and loading
    // waits for one of those, so it sees the final name, value and saved flag.
    auto& r = SceneObject::Create(name).AddComponent<UpgradeResource>();
    r.resourceName = name;
    r.value = value;
    r.tobeSaved = saved;
    r.onResourceChanged.AddListener([this, name] {
      notes.push_back(store().HasKey(name) ? std::optional<float>(store().GetFloat(name))
                                           : std::nullopt);
    });
    return r;
  }
  static Platform::SettingsStore& store() { return Platform::Settings::Current(); }
  // Goes through the bus rather than to a resource, so one request may change several resources or
  // none.
  static void Request(const std::string& name, float change) {
    EventBus<ResourceChangeEvent>::Emit(nullptr, ResourceChangeEvent(name, change));
  }

  EventBusConfigModule config;
  std::vector<std::optional<float>> notes;
};

TEST_F(UpgradeResourceTest, FirstFrameLoadsSceneValueOrStoredKeys) {
  auto& fresh = Make("Coin", 100, true);
  Frame();
  EXPECT_EQ(fresh.value, 100);
  EXPECT_FALSE(fresh.isInfinity);
  EXPECT_EQ(notes.size(), 1u);

  // Stored under the bare name and the name + "Inf", no prefix.
  store().SetFloat("Gem", 7);
  store().SetInt("GemInf", 1);
  auto& gem = Make("Gem", 100, true);
  auto& unsaved = Make("Key", 3, false);
  // Written before the frame that loads "Key", so the 3 expected below shows that the stored 9 was
  // ignored, not that it came too late.
  store().SetFloat("Key", 9);
  Frame();
  EXPECT_EQ(gem.value, 7);
  EXPECT_TRUE(gem.isInfinity);
  EXPECT_EQ(unsaved.value, 3);  // an unsaved resource never reads the store

  // A stored amount that is not a finite number keeps the scene's value, with an error.
  store().SetFloat("Ruby", std::numeric_limits<float>::quiet_NaN());
  auto& ruby = Make("Ruby", 4, true);
  Frame();
  EXPECT_EQ(ruby.value, 4);
  EXPECT_TRUE(log->Contains(Platform::LogLevel::Error,
                            "Failed to load the resource 'Ruby': the stored NaN is not a finite "
                            "number; using 4."));
}

TEST_F(UpgradeResourceTest, EarnStoresBeforeNotifyingTheOthersAfter) {
  struct Case {
    const char* what;
    void (*act)(UpgradeResource&);
    float stored;
    std::optional<float> seenByCallback;  // the stored amount when notified
  };
  // Each case starts at 20. Earn(5) stores 25 and then notifies, so the callback sees 25.
  // Spend(30) notifies first, so the callback finds no key, and -10 is stored afterwards: spending
  // is not stopped at zero.
  const Case cases[] = {
      {"Earn", [](UpgradeResource& r) { r.Earn(5); }, 25, 25},
      {"Spend", [](UpgradeResource& r) { r.Spend(30); }, -10, std::nullopt},
      {"SetValue", [](UpgradeResource& r) { r.SetValue(4); }, 4, std::nullopt},
      {"SetInfinity", [](UpgradeResource& r) { r.SetInfinity(); }, 20, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // With the key gone, an empty note can only mean that the action had not stored yet. No frame
    // runs here either, so the single note expected is the action's own and not one from loading.
    store().DeleteAll();
    notes.clear();
    auto& r = Make("Coin", 20, true);
    c.act(r);
    EXPECT_EQ(notes, (std::vector<std::optional<float>>{c.seenByCallback}));
    EXPECT_EQ(store().GetFloat("Coin"), c.stored);
    Platform::DestroyImmediate(&r.sceneObject());
  }
}

TEST_F(UpgradeResourceTest, SilentChangesStillStore) {
  auto& r = Make("Coin", 20, true);
  // The second argument switches off the callbacks alone; the key "CoinInf" is still written.
  r.SetInfinity(true, false);
  r.SetValue(8, false);
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(store().GetInt("CoinInf"), 1);
  EXPECT_EQ(store().GetFloat("Coin"), 8);
  // The flag is for display: affording and spending ignore it.
  EXPECT_FALSE(r.CanAfford(9));
  // An amount equal to the price is enough: 8 affords 8 but not 9.
  EXPECT_TRUE(r.CanAfford(8));
}

TEST_F(UpgradeResourceTest, ChangeRequestsReachResourcesOfExactlyThatName) {
  auto& coin = Make("Coin", 100, true);
  auto& twin = Make("Coin", 10, false);
  auto& gem = Make("Gem", 100, false);
  auto& deaf = Make("Coin", 100, false);
  // The flag changes after the component was added, so it is switched off and on to make enabling
  // run again with the flag cleared.
  deaf.listenEvents = false;
  deaf.SetEnabled(false);
  deaf.SetEnabled(true);
  Frame();
  notes.clear();

  Request("Gem", 3);
  Request("coin", 1000);  // names compare case-sensitively
  // Both listening "Coin" resources take the request: 100 - 50 = 50 and 10 - 50 = -40. Only the
  // first is saved, so the store holds 50 and the twin's -40 never overwrites it.
  Request("Coin", -50);
  EXPECT_EQ(coin.value, 50);
  EXPECT_EQ(twin.value, -40);
  EXPECT_EQ(gem.value, 103);
  EXPECT_EQ(deaf.value, 100);
  EXPECT_EQ(store().GetFloat("Coin"), 50);

  // A disabled resource no longer listens.
  coin.SetEnabled(false);
  // The twin moving from -40 to -39 proves that the request was sent, so the unchanged 50 is due
  // to the disabling.
  Request("Coin", 1);
  EXPECT_EQ(coin.value, 50);
  EXPECT_EQ(twin.value, -39);
}

TEST_F(UpgradeResourceTest, ReadBeforeFirstFrameLoadsOnceDirectLoadAlwaysRereads) {
  store().SetFloat("Coin", 40);
  auto& r = Make("Coin", 100, true);
  EXPECT_EQ(r.GetValue(), 40);
  store().SetFloat("Coin", 60);
  // The first read already loaded 40, so this call neither picks up the 60 nor notifies again; the
  // direct Load below does both.
  r.EnsureLoaded();
  EXPECT_EQ(r.GetValue(), 40);
  EXPECT_EQ(notes.size(), 1u);
  r.Load();
  EXPECT_EQ(r.value, 60);
  EXPECT_EQ(notes.size(), 2u);
}

}  // namespace
