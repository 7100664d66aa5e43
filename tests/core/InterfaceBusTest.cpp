// The interface bus: priority order, ties, duplicates, removal, and providers that are
// destroyed without removing themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/InterfaceBus/InterfaceBus.h"
#include "tests/support/EngineFixture.h"

using Talvo::Hestor::Common::InterfaceBus::InterfaceBus;
using Talvo::Hestor::Common::InterfaceBus::InterfaceBusResets;

namespace {

// The virtual destructor makes the type polymorphic; the bus hands out pointers to this interface,
// not to the providers' own types.
struct IAdvertisement {
  virtual ~IAdvertisement() = default;
};
struct Ad : IAdvertisement {
  explicit Ad(std::string n) : name(std::move(n)) {}
  std::string name;
};
// The interface is a second base next to Component, so a pointer to it need not equal the
// component's address. The bus has to recognise the engine object behind it all the same.
class AdComponent : public Platform::Component, public IAdvertisement {};

using Bus = InterfaceBus<IAdvertisement>;

std::vector<std::string> Names(const std::vector<IAdvertisement*>& all) {
  std::vector<std::string> names;
  // The cast is unchecked and valid just for lists that hold Ad objects, so do not use this with
  // AdComponent.
  for (auto* a : all) names.push_back(static_cast<Ad*>(a)->name);
  return names;
}

class InterfaceBusTest : public ::testing::Test {
 protected:
  // The buses are static and shared by the tests, so they are emptied on both sides of each one.
  void SetUp() override { InterfaceBusResets::ResetAllForTests(); }
  void TearDown() override { InterfaceBusResets::ResetAllForTests(); }
  Ad a{"A"}, b{"B"}, c{"C"};
};

TEST_F(InterfaceBusTest, HighestPriorityFirstAndTiesInRegistrationOrder) {
  struct Registration {
    Ad* ad;
    int32_t priority;
  };
  struct Case {
    std::vector<Registration> registrations;
    std::vector<std::string> expected;
  };
  // A new entry goes behind those with the same or a higher priority. With A at 0, B at 5 and C at
  // 5, B passes A and C stops behind B, giving B, C, A. The last row also needs DEFAULT_PRIORITY
  // to lie above -1.
  const Case cases[] = {
      {{{&a, 0}, {&b, 0}}, {"A", "B"}},
      {{{&a, 0}, {&b, 5}, {&c, 5}}, {"B", "C", "A"}},
      {{{&a, 5}, {&b, 0}, {&c, 5}}, {"A", "C", "B"}},
      {{{&a, -1}, {&b, Bus::DEFAULT_PRIORITY}, {&c, -1}}, {"B", "A", "C"}},
  };
  for (const auto& testCase : cases) {
    Bus::ResetForTests();
    for (const auto& r : testCase.registrations) Bus::Register(r.ad, r.priority);
    EXPECT_EQ(Names(Bus::GetAll()), testCase.expected);
    // Get must agree with the head of GetAll.
    EXPECT_EQ(static_cast<Ad*>(Bus::Get())->name, testCase.expected.front());
  }
}

TEST_F(InterfaceBusTest, EachRegistrationIsAnEntryAndRemoveTakesTheFirstOne) {
  Bus::Register(&a);
  Bus::Register(&a);
  // Two registrations need two removals: one entry for A is left.
  Bus::Remove(&a);
  EXPECT_EQ(Bus::GetEntryCount(), 1);
  EXPECT_EQ(Bus::Get(), &a);

  Bus::Register(&b, 3);
  Bus::Register(&a, 5);
  // The list is A at 5, B at 3 and A at the default, so B and the older A stay. Removal follows
  // priority order and not the order of registration.
  Bus::Remove(&a);  // the first A in list order is the priority-5 one
  EXPECT_EQ(Names(Bus::GetAll()), (std::vector<std::string>{"B", "A"}));

  // C was not registered, so the count stays at 2.
  Bus::Remove(&c);
  EXPECT_EQ(Bus::GetEntryCount(), 2);
}

TEST_F(InterfaceBusTest, EmptyBusGivesNone) {
  EXPECT_EQ(Bus::Get(), nullptr);
  EXPECT_TRUE(Bus::GetAll().empty());
  // Removing from an empty bus does nothing, and the count does not go below 0.
  Bus::Remove(&a);
  EXPECT_EQ(Bus::GetEntryCount(), 0);
}

class InterfaceBusProviders : public Testing::EngineTest {
 protected:
  void SetUp() override { InterfaceBusResets::ResetAllForTests(); }
  void TearDown() override {
    InterfaceBusResets::ResetAllForTests();
    // The engine is taken down after the buses are empty, so no entry outlasts its object.
    EngineTest::TearDown();
  }
};

TEST_F(InterfaceBusProviders, DestroyedEngineObjectsAreNeverHandedOut) {
  auto& kept = Platform::SceneObject::Create("kept").AddComponent<AdComponent>();
  auto& gone = Platform::SceneObject::Create("gone").AddComponent<AdComponent>();
  Bus::Register(&kept);
  // Priority 10 puts this one at the head, so once it is destroyed Get has to fall back to the
  // other provider.
  Bus::Register(&gone, 10);
  Platform::SceneObject& player = Platform::SceneObject::Create("player");
  // An engine class can serve as the bus type directly, and this bus is separate from the one for
  // IAdvertisement.
  InterfaceBus<Platform::Transform>::Register(&player.transform());

  EXPECT_EQ(Bus::Get(), &gone);
  // Neither object is removed from its bus first; noticing that they are gone is up to the bus.
  Platform::DestroyImmediate(gone.sceneObject());
  Platform::DestroyImmediate(player);
  EXPECT_EQ(Bus::Get(), &kept);
  // The dead entry must not be counted either.
  EXPECT_EQ(Bus::GetEntryCount(), 1);
  EXPECT_EQ(InterfaceBus<Platform::Transform>::Get(), nullptr);
}

// Two buses of different types are filled, and one call has to reach both without naming them.
TEST_F(InterfaceBusProviders, ResetAllEmptiesEveryBusInUse) {
  Ad a{"A"};
  Bus::Register(&a);
  Platform::SceneObject& player = Platform::SceneObject::Create("player");
  InterfaceBus<Platform::Transform>::Register(&player.transform());
  InterfaceBusResets::ResetAllForTests();
  EXPECT_EQ(Bus::GetEntryCount(), 0);
  EXPECT_EQ(InterfaceBus<Platform::Transform>::GetEntryCount(), 0);
}

}  // namespace
