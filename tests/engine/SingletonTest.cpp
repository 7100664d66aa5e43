// Component singletons: lookup, creation, duplicates, persistence and quitting.
#include <gtest/gtest.h>

#include "platform/engine/Singleton.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {
// Exercises component singletons of two kinds: Bank, which outlives scene loads, and Carriers,
// which belongs to a scene. Instance() returns an existing component or creates a named object to
// hold one, and gives null once the runtime is quitting. The tests tell these paths apart by
// pointer identity, stored values and the number of log messages. Whatever Instance() remembers is
// shared by the tests in a process, so the fixture resets both kinds before it loads the first
// scene.
class Bank : public GlobalSingleton<Bank> {
  PLATFORM_TYPE_NAME(Bank)
 public:
  int money = 0;
};
class Carriers : public SceneSingleton<Carriers> {
  PLATFORM_TYPE_NAME(Carriers)
};
}  // namespace

class SingletonTest : public Testing::EngineTest {
 protected:
  void SetUp() override {
    Bank::ResetForTests();
    Carriers::ResetForTests();
    // Null builders give scenes that start with no objects of their own, so a singleton found
    // later was made by the test or by Instance().
    runtime().scenes().SetBuildList({{"scenes/a.scene.json", nullptr}, {"scenes/b.scene.json", nullptr}});
    runtime().scenes().LoadScene(0);
    Frame();
  }
};

TEST_F(SingletonTest, CreatesANamedObjectWhenNoneExists) {
  Bank* bank = Bank::Instance();
  ASSERT_NE(bank, nullptr);
  EXPECT_EQ(bank->name(), "(global singleton) Bank");
  EXPECT_EQ(Bank::Instance(), bank);
  EXPECT_TRUE(log->Contains(LogLevel::Info, "Created '(global singleton) Bank' for the missing Bank."));
  Carriers* carriers = Carriers::Instance();
  ASSERT_NE(carriers, nullptr);
  EXPECT_EQ(carriers->name(), "(scene singleton) Carriers");
}

TEST_F(SingletonTest, FindsAnExistingOneAndReportsDuplicatesInScenes) {
  auto& a = SceneObject::Create("a").AddComponent<Carriers>();
  SceneObject::Create("b").AddComponent<Carriers>();
  // The component made first wins, and the second one costs exactly one error.
  EXPECT_EQ(Carriers::Instance(), &a);
  EXPECT_EQ(log->Count(LogLevel::Error), 1u);
}

TEST_F(SingletonTest, SecondGlobalComponentIsDestroyedAtOnce) {
  auto& first = SceneObject::Create("first").AddComponent<Bank>();
  EXPECT_EQ(Bank::Instance(), &first);
  auto& otherObject = SceneObject::Create("second");
  // The duplicate is already destroyed when AddComponent returns, so the reference goes straight
  // into a Ref and is not used otherwise.
  Ref<Bank> second(otherObject.AddComponent<Bank>());
  EXPECT_FALSE(second) << "the duplicate component is destroyed at once";
  EXPECT_TRUE(IsAlive(&otherObject)) << "but not its scene object";
  EXPECT_EQ(log->Count(LogLevel::Warning), 1u);
}

TEST_F(SingletonTest, GlobalPersistsAcrossLoadsSceneKindDoesNot) {
  Bank::Instance()->money = 5;
  Ref<Carriers> carriers(Carriers::Instance());
  runtime().scenes().LoadScene(1);
  Frame();
  // A newly created Bank would hold 0, so 5 proves that the same component survived the load.
  EXPECT_EQ(Bank::Instance()->money, 5);
  EXPECT_FALSE(carriers);
  Carriers* fresh = Carriers::Instance();
  ASSERT_NE(fresh, nullptr);
  // The replacement is created in the scene that is active now, b, and not in the one that was
  // closed.
  EXPECT_EQ(fresh->sceneObject().scene()->name(), "b");
}

TEST_F(SingletonTest, QuittingYieldsNoInstance) {
  runtime().Quit();
  EXPECT_EQ(Bank::Instance(), nullptr);
  EXPECT_EQ(Carriers::Instance(), nullptr);
  // Each refused lookup logs its own warning, so two calls give two.
  EXPECT_EQ(log->Count(LogLevel::Warning), 2u);
}

// A level swapped within one frame: the old level is destroyed at the end of the frame, the
// new one is already there. Lookups in that frame must reach the new level's instance,
// whether or not the old one had been read before, and say nothing about two instances.
TEST_F(SingletonTest, AnInstanceOnItsWayOutGivesWayToTheNewOne) {
  for (const bool readBefore : {false, true}) {
    SCOPED_TRACE(readBefore ? "old instance read before the swap" : "nothing read before the swap");
    Carriers::ResetForTests();
    SceneObject& oldLevel = SceneObject::Create("old level");
    // The component sits on a child of the level, so destroying the level takes it along without
    // Destroy being called on it directly.
    auto& old = SceneObject::Create("carriers", &oldLevel.transform()).AddComponent<Carriers>();
    Frame();
    if (readBefore) {
      ASSERT_EQ(Carriers::Instance(), &old);
    }
    // The count is taken before the swap, so the later comparison covers only messages logged
    // during it.
    const size_t errors = log->Count(LogLevel::Error);
    // Destroy takes effect at the end of the frame. Until Frame runs, both levels exist side by
    // side, and this is the window under test.
    Destroy(oldLevel);
    EXPECT_EQ(Carriers::Instance(), &old) << "alone, the leaving instance is still the one";
    SceneObject& newLevel = SceneObject::Create("new level");
    auto& fresh = SceneObject::Create("carriers", &newLevel.transform()).AddComponent<Carriers>();
    EXPECT_EQ(Carriers::Instance(), &fresh);
    EXPECT_EQ(log->Count(LogLevel::Error), errors);
    Frame();
    EXPECT_EQ(Carriers::Instance(), &fresh);
    EXPECT_FALSE(log->Contains(LogLevel::Info,
                               "Created '(scene singleton) Carriers' for the missing Carriers."));
    // The new level must be gone before the second pass, or its instance would compete with the
    // next old one.
    Destroy(newLevel);
    Frame();
  }
}
