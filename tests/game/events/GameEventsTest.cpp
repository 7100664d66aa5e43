// The game's event records travel the bus with their fields in order and show them under
// their own names when the bus logs arguments; the configuration module registers by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventBus/EventBus.h"
#include "core/EventBus/EventBusConfigModule.h"
#include "core/EventBus/EventBusResets.h"
#include "core/ModuleManagement/ModuleResets.h"
#include "game/events/BulletFireEvent.h"
#include "game/events/CollapseEvent.h"
#include "game/events/Core/GameConfig.h"
#include "game/events/GameEventsTypes.h"
#include "game/events/PermanentUpgradeEvent.h"
#include "game/events/UpgradeCommandEvent.h"
#include "platform/assets/TypeRegistry.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Talvo::Game;
using Platform::LogLevel;
using Talvo::Hestor::Common::EventBus::EventBus;
using Talvo::Hestor::Common::EventBus::EventBusConfigModule;
using Talvo::Hestor::Common::EventBus::EventBusResets;
using Talvo::Hestor::Common::ModuleManagement::ModuleResets;

class GameEventsTest : public Testing::EngineTest {
 protected:
  // Module and bus state is static, so it is wiped before the configuration boots. Listeners or
  // settings left by an earlier test would otherwise change the listener count and the text that
  // the record test compares exactly.
  void SetUp() override {
    ModuleResets::ResetAllForTests();
    EventBusResets::ResetAllForTests();
    config.Bootstrap();
    // Argument logging adds the field lines below each "Emitting to" header, and the expected
    // texts depend on it.
    config.SetLogArguments(true);
  }
  void TearDown() override {
    // The resets run while the base fixture is still up, and the base teardown comes last.
    EventBusResets::ResetAllForTests();
    ModuleResets::ResetAllForTests();
    EngineTest::TearDown();
  }
  EventBusConfigModule config;
};

TEST_F(GameEventsTest, RecordsKeepTheirFieldsInConstructorOrderAndLogThemByName) {
  EventBus<UpgradeCommandEvent>::Emit(nullptr, UpgradeCommandEvent("Firerate", 10.0f));
  EventBus<PermanentUpgradeEvent>::Emit(nullptr, PermanentUpgradeEvent("Power", 2, 150));
  EventBus<CollapseEvent>::Emit(nullptr, CollapseEvent("tower"));
  EventBus<BulletFireEvent>::Emit(nullptr, BulletFireEvent(nullptr, 4.0f, 2.5f, 7.0f));

  const auto messages = log->Messages(LogLevel::Info);
  // Each text is a header, one "name: value" line for each field in constructor order, then a
  // blank line. The float 10.0f is printed as "10", without decimals.
  const std::vector<std::string> expected = {
      "EventBus<UpgradeCommandEvent>: Emitting to 0 listeners\nupgradeName: Firerate\nvalue: "
      "10\n\n",
      "EventBus<PermanentUpgradeEvent>: Emitting to 0 listeners\nupgradeName: Power\nlevel: 2\n"
      "price: 150\n\n",
      "EventBus<CollapseEvent>: Emitting to 0 listeners\nname: tower\n\n",
  };
  // Three exact texts plus the bullet event need at least four messages. The assertion stops the
  // test here, before messages[3] could read past the end.
  ASSERT_GE(messages.size(), expected.size() + 1);
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(messages[i], expected[i]);
  // This record is matched in part, because its first argument is a null pointer whose printed
  // form is not pinned here.
  EXPECT_NE(messages[3].find("_distance: 4\n_heightForBullet: 2.5\n_bulletSpeed: 7\n"),
            std::string::npos)
      << messages[3];
}

TEST_F(GameEventsTest, GameConfigIsADataAssetModuleReachedByType) {
  RegisterGameEventsTypes();
  EXPECT_NE(Platform::TypeRegistry::Instance().Find("GameConfig"), nullptr);
  Core::GameConfig module;
  // Construction alone does not publish the module as the instance; that happens in Bootstrap.
  EXPECT_FALSE(Core::GameConfig::HasInstance());
  module.Bootstrap();
  EXPECT_EQ(&Core::GameConfig::Instance(), &module);
}

}  // namespace
