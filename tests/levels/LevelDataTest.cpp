// Level data and the service locator: the database read from its asset, handle names and ad
// relations, level event names, and the locator's three registration outcomes per kind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Core/HestorCommonException.h"
#include "tests/levels/LevelFixture.h"

using namespace LevelTesting;
using LM::Levels::LevelAdRelation;
using LM::Levels::LevelType;
using Platform::LogLevel;

namespace {

// Checks the data that level code reads about a level and the registry through which modules find
// each other. Tests that need a running game call Boot() with a string of level letters, and the
// others build levels, events or a locator by hand to look at one rule in isolation. Several
// outcomes are visible as log text, so exact messages are part of what is tested.
class LevelDataTest : public LevelTest {};

TEST_F(LevelDataTest, DatabaseAssetListsTheLevelsInPlayOrder) {
  // The letters give index 0 a tutorial, index 1 a normal level and index 2 a bonus level.
  Boot({.levels = "TNB"});
  EXPECT_EQ(database().LevelCount(), 3);
  EXPECT_EQ(database().Item(2).Name(), "lvl2");
  EXPECT_EQ(database().Item(2).LevelType(), LevelType::Bonus);
  EXPECT_EQ(database().Item(0).LevelType(), LevelType::Tutorial);
  // Comparing addresses shows that both accessors return the same stored level and not copies.
  EXPECT_EQ(&database().Item(1), &database().GetLevelWithIndex(1));
  // With three levels the valid indexes are 0 to 2, so 3 is the first one past the end. The
  // database throws here, whereas the loader corrects such an index.
  EXPECT_THROW(database().Item(3), std::out_of_range);
  EXPECT_THROW(database().Item(-1), std::out_of_range);
  // Bootstrapping alone registered the modules; the test makes no registration call itself.
  EXPECT_EQ(locator().ActiveDatabase(), &database());
  EXPECT_EQ(locator().ActiveLoader(), &loader());
  EXPECT_EQ(locator().ActiveProgressionManager(), &progression());
}

TEST_F(LevelDataTest, EmptySceneDatabaseIsReportedUnderItsOwnPrefix) {
  // Boot() is not used because its game has levels. The locator comes first, as in the registry
  // order.
  LevelServiceLocator locator;
  SceneLevelDatabase database;
  locator.Bootstrap();
  database.Bootstrap();
  EXPECT_TRUE(
      log->Contains(LogLevel::Error,
                    "SceneLevelDatabase (base): Level count is 0. Did you forget to register "
                    "your levels on the level database?"));
}

TEST_F(LevelDataTest, AdRelationsAndSceneLevelNames) {
  struct Case {
    LevelAdRelation relation;
    bool inter, rewarded;
  };
  // Each relation blocks just the kind it names: NoInterstitial still permits rewarded ads, and
  // NoRewarded still permits interstitials.
  for (const Case& c : std::vector<Case>{{LevelAdRelation::NoAd, false, false},
                                         {LevelAdRelation::NoInterstitial, false, true},
                                         {LevelAdRelation::NoRewarded, true, false},
                                         {LevelAdRelation::Default, true, true}}) {
    SCOPED_TRACE(static_cast<int>(c.relation));
    LM::Levels::TemplateLevel level;
    level.SetLevelAdRelation(c.relation);
    EXPECT_EQ(level.CanShowInter(), c.inter);
    EXPECT_EQ(level.CanShowRewarded(), c.rewarded);
  }
  // The name is the last path segment without ".scene" or ".scene.json". Other dots stay, so
  // "a.b/c.v3.scene.json" gives "c.v3", and a path without folder or ending is returned as it is.
  for (auto [path, name] :
       std::vector<std::pair<std::string, std::string>>{{"Levels/Desert.scene", "Desert"},
                                                        {"levels/forest.scene.json", "forest"},
                                                        {"Levels/Forest.v2.scene", "Forest.v2"},
                                                        {"a.b/c.v3.scene.json", "c.v3"},
                                                        {"Cave", "Cave"}}) {
    LM::Levels::SceneLevel level;
    level.sceneReference.scenePath = path;
    EXPECT_EQ(level.Name(), name) << path;
  }
}

TEST_F(LevelDataTest, LoadEventsNameTheLevelByItsIndex) {
  // No module is booted at this point, so the name can come from nothing but the index passed in.
  EXPECT_EQ(LevelLoadCompletedEvent(-1, 0, false, -1, 0).CurrentLevelNameAfterLoad, "Level_0");
  Boot();
  loader().LoadLevelWithIndex(3);
  // Must hold before completed[0] is read, or the next line would index an empty vector.
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(completed[0].CurrentLevelNameAfterLoad, "Level_3") << "not the template's name lvl3";
}

TEST_F(LevelDataTest, LevelStartEventReadsTheActiveLoader) {
  using Talvo::Hestor::Common::LevelStartEvent;
  Boot();
  loader().LoadFirstLevel();
  loader().LoadLevelWithIndex(3);
  const LevelStartEvent current = LevelStartEvent::CurrentLevel();
  EXPECT_EQ(current.LevelIndex, 3);
  // The virtual index counts loads, not list positions: the first load gives 0 and the jump to
  // level 3 gives 1.
  EXPECT_EQ(current.VirtualIndex, 1);
}

TEST_F(LevelDataTest, LocatorRegistersOneInstanceOfEachKind) {
  LevelServiceLocator locator;
  locator.Bootstrap();
  TemplateLevelLoader loaderA, loaderB;
  TemplateLevelDatabase databaseA, databaseB;
  ProgressionManager managerA, managerB;
  struct Kind {
    const char* kind;  // as the messages name it
    const char* typeName;
    std::function<void(int)> registerOne;  // 0: instance A, 1: instance B
  };
  // The lambdas hold references to the locals above and are called within this test, while those
  // locals are alive.
  const std::vector<Kind> kinds = {
      {"level loader", "TemplateLevelLoader",
       [&](int i) { locator.RegisterActiveLoader(i ? &loaderB : &loaderA); }},
      {"level database", "TemplateLevelDatabase",
       [&](int i) { locator.RegisterActiveDatabase(i ? &databaseB : &databaseA); }},
      {"progression manager", "ProgressionManager",
       [&](int i) { locator.RegisterActiveProgressionManager(i ? &managerB : &managerA); }},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.kind);
    const std::string kind = k.kind;
    // The checks compare the complete list of messages at a level, so lines from the previous kind
    // must be gone.
    log->Clear();
    k.registerOne(0);
    EXPECT_EQ(log->Messages(LogLevel::Info),
              std::vector<std::string>{"LevelServiceLocator: Registering " + kind + " (" +
                                       k.typeName + ")"});
    // Registering the same instance twice is harmless and yields a warning; a different instance
    // is an error.
    k.registerOne(0);
    EXPECT_EQ(log->Messages(LogLevel::Warning),
              std::vector<std::string>{"LevelServiceLocator: The same " + kind +
                                       " is trying to register itself again. Ignoring."});
    // Caught by hand instead of with EXPECT_THROW, because the message has to be compared as well.
    try {
      k.registerOne(1);
      ADD_FAILURE() << "expected HestorCommonException";
    } catch (const Talvo::Hestor::Common::Core::HestorCommonException& e) {
      EXPECT_EQ(std::string(e.what()),
                "LevelServiceLocator: Multiple " + kind +
                    "s detected! Check the module registry and make sure there is only one " +
                    kind + " registered.");
    }
  }
  // The refused second instance did not displace the first one.
  EXPECT_EQ(locator.ActiveLoader(), &loaderA);
  EXPECT_EQ(locator.ActiveDatabase(), &databaseA);
  EXPECT_EQ(locator.ActiveProgressionManager(), &managerA);
}

}  // namespace
