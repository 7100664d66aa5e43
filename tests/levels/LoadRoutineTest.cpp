// The load routine of the generic loader, seen through the template loader: events before
// and after the hooks within one call, the unload decision, loads refused while one runs,
// failures that end a load without breaking the next, and SmartLoad's decision table.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Core/HestorCommonException.h"
#include "tests/levels/LevelFixture.h"

using namespace LevelTesting;
using Platform::LogLevel;
namespace EB = Talvo::Hestor::Common::EventBus;

namespace {

// The tests call the loader directly and then compare three things: its own state, the messages in
// the log, and the started and completed events the fixture has recorded. Boot or Restart comes
// first in each test, since it sets up the loader, database and stores that the accessors return.
// A load finishes within its call, so Frame() is needed only for what waits for a frame, such as
// destroying the old level or running components. Where a list of messages is compared exactly,
// the log is cleared just before the step under test.
class LoadRoutineTest : public LevelTest {};

// Runs a callback from inside one of the loader's events.
struct EventHook {
  // Either callback may stay empty, so a test can act in one event and ignore the other.
  std::function<void()> onStarted, onCompleted;
  void Started(Platform::Object*, const LevelLoadStartedEvent&) {
    if (onStarted) onStarted();
  }
  void Completed(Platform::Object*, const LevelLoadCompletedEvent&) {
    if (onCompleted) onCompleted();
  }
  // The bus is given this object's address, so the hook must stay where it is, and alive, while
  // events can still reach it.
  void Add() {
    EB::EventBus<LevelLoadStartedEvent>::AddListener({this, &EventHook::Started});
    EB::EventBus<LevelLoadCompletedEvent>::AddListener({this, &EventHook::Completed});
  }
};

TEST_F(LoadRoutineTest, EventsSurroundTheSwapAndEverythingHappensInsideTheCall) {
  Boot();
  loader().LoadFirstLevel();
  // The raw pointer serves as an identity: once the loader's runtime differs from it, the swap has
  // taken place.
  Platform::SceneObject* first = loader().CurrentLevelRuntime().get();
  ASSERT_NE(first, nullptr);

  // Snapshots are taken inside the events because the state after the call would no longer show
  // the order of the steps.
  struct Seen {
    bool oldAlive, newAlive, loading;
    int32_t current;
  };
  std::vector<Seen> seen;
  EventHook hook;
  auto look = [&] {
    seen.push_back({Platform::IsAlive(first), loader().CurrentLevelRuntime().get() != first,
                    loader().IsLoading(), loader().CurrentLevelIndex()});
  };
  hook.onStarted = look;
  hook.onCompleted = look;
  hook.Add();

  loader().LoadNextLevel();
  // No frame has run since the call, so two snapshots prove that both events fired before
  // LoadNextLevel returned. Entry 0 is the started event, entry 1 the completed one.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].oldAlive && !seen[0].newAlive && seen[0].loading);
  EXPECT_EQ(seen[0].current, 0) << "the level changes after the load-started event";
  EXPECT_TRUE(seen[1].oldAlive && seen[1].newAlive && seen[1].loading)
      << "the old level goes at the end of the frame";
  EXPECT_EQ(seen[1].current, 1);
  EXPECT_FALSE(loader().IsLoading());
  // The Ref is taken while the object still exists. It turns false once the object is destroyed,
  // which a raw pointer could not tell.
  const Platform::Ref<Platform::SceneObject> firstCopy = first;
  Frame();
  EXPECT_FALSE(firstCopy);
  EXPECT_EQ(completed.back().CurrentLevelNameAfterLoad, "Level_1");
}

// Covers the three outcomes in turn: no previous level (index -1), a previous level that is alive,
// and a valid previous index whose runtime object is gone.
TEST_F(LoadRoutineTest, UnloadDecisionFollowsThePreviousLevel) {
  Boot();
  loader().LoadFirstLevel();
  EXPECT_TRUE(log->Contains(
      LogLevel::Info,
      "TemplateLevelLoader (base): Skipping unload because previousLevelIndex is -1."));
  EXPECT_FALSE(log->Contains(LogLevel::Info, "TemplateLevelLoader: Unloading Level 0"));

  loader().LoadNextLevel();
  EXPECT_TRUE(log->Contains(LogLevel::Info, "TemplateLevelLoader: Unloading Level 0"));

  // Someone else removed the level in play: nothing to unload, and the routine says so.
  Platform::DestroyImmediate(loader().CurrentLevelRuntime().get());
  log->Clear();
  // The loader still holds index 1, but its object was destroyed at once, without waiting for a
  // frame. That is logged as an error and does not stop the load, which goes on to level 2.
  loader().LoadNextLevel();
  EXPECT_TRUE(
      log->Contains(LogLevel::Error,
                    "TemplateLevelLoader (base): Skipping unload because previousLevelIndex "
                    "is 1, but previousLevelRuntime is invalid!"));
  EXPECT_EQ(loader().CurrentLevelIndex(), 2);
  ASSERT_EQ(completed.size(), 3u);
}

TEST_F(LoadRoutineTest, LoadsAskedForFromTheLoadEventsAreRefused) {
  const std::vector<std::string> moments = {"load started", "load completed"};
  for (const std::string& moment : moments) {
    SCOPED_TRACE(moment);
    // A fresh start for each moment keeps the event counts below at one per pass.
    Restart();
    bool loadingInside = false;
    EventHook hook;
    // Three different entry points are tried, so the three identical errors below show that they
    // share the same guard.
    auto nested = [&] {
      loadingInside = loader().IsLoading();
      loader().LoadNextLevel();
      loader().LoadLevelWithIndex(3);
      loader().LoadFirstLevel();
    };
    (moment == "load started" ? hook.onStarted : hook.onCompleted) = nested;
    hook.Add();
    log->Clear();

    loader().LoadFirstLevel();

    EXPECT_TRUE(loadingInside);
    EXPECT_EQ(log->Messages(LogLevel::Error),
              std::vector<std::string>(3,
                                       "TemplateLevelLoader (base): Already loading a level! "
                                       "Ignoring load request."));
    // A refused request emits no events of its own; the single pair belongs to the outer load.
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_EQ(loader().CurrentLevelIndex(), 0);
    EXPECT_EQ(LevelCopies(), std::vector<std::string>{"Level 0"});
    EXPECT_FALSE(loader().IsLoading());
    // The hook is still registered and asks for its three loads again here. They are refused
    // again, which is why the index ends at 1 and not at 3 or 0.
    loader().LoadNextLevel();
    EXPECT_EQ(loader().CurrentLevelIndex(), 1) << "the loader is idle again afterwards";
    // The hook is local to this pass while the bus holds its address, so it must be removed before
    // the scope ends. The object and method must be the same pair that Add registered.
    EB::EventBus<LevelLoadStartedEvent>::RemoveListener({&hook, &EventHook::Started});
    EB::EventBus<LevelLoadCompletedEvent>::RemoveListener({&hook, &EventHook::Completed});
  }
}

TEST_F(LoadRoutineTest, AFailingLoadEndsCleanlyAndTheNextLoadSucceeds) {
  Boot();
  loader().LoadFirstLevel();
  // Level 1 is the one LoadNextLevel picks after level 0, so the failure strikes inside the
  // routine, after the started event has gone out.
  database().Levels()[1].template_ = nullptr;  // broken level data
  log->Clear();

  loader().LoadNextLevel();

  EXPECT_EQ(log->Messages(LogLevel::Error),
            std::vector<std::string>{"TemplateLevelLoader (base): Failed to load 'Level_1': "
                                     "TemplateLevel 1 of TemplateLevelDatabase has no template."});
  EXPECT_FALSE(loader().IsLoading());
  // Both indexes still describe level 0, so a later load starts from the level that is really in
  // play.
  EXPECT_EQ(loader().CurrentLevelIndex(), 0);
  EXPECT_EQ(loader().VirtualCurrentLevelIndex(), 0);
  EXPECT_EQ(started.size(), 2u);
  EXPECT_EQ(completed.size(), 1u) << "no load-completed event for a failed load";
  EXPECT_EQ(LevelCopies(), std::vector<std::string>{"Level 0"}) << "the level in play stays";

  // Level 1 is still broken, so the recovery load jumps over it.
  loader().LoadLevelWithIndex(2);
  EXPECT_EQ(loader().CurrentLevelIndex(), 2);
  // The completed event names level 0 as the one left behind, not level 1, because the failed load
  // never took its place.
  EXPECT_EQ(ValuesOf(completed.back()), (LoadValues{0, 2, false, 0, 1}));
}

TEST_F(LoadRoutineTest, AnEmptyDatabaseIsReportedAndLoadsNothing) {
  Boot({.levels = ""});
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "TemplateLevelDatabase (base): Level count is 0. Did you forget to "
                            "register your levels on the level database?"));
  log->Clear();
  loader().LoadFirstLevel();
  loader().LoadNextLevel();
  loader().LoadLevelWithIndex(3);
  EXPECT_EQ(log->Messages(LogLevel::Error),
            std::vector<std::string>(3,
                                     "TemplateLevelLoader (base): Failed to load a level: "
                                     "TemplateLevelDatabase has no levels. Register the levels "
                                     "on the level database."));
  // Unlike a level with a missing template, an empty database is noticed before the started event
  // is emitted.
  EXPECT_TRUE(started.empty());
  EXPECT_FALSE(loader().IsLoading());
  EXPECT_EQ(loader().CurrentLevelIndex(), -1);
  EXPECT_FALSE(loader().HasFirstLevelOfTheSessionLoaded())
      << "the progression manager must not accept a completion of nothing";
  progression().HandleLevelComplete(true);
  EXPECT_FALSE(store().HasKey(Keys::DidCompleteAtLeastOnce));
}

TEST_F(LoadRoutineTest, SmartLoadDecidesFromTheDeclaredEnd) {
  struct Case {
    const char* name;
    bool loadFirst;
    std::optional<bool> declared;  // absent: nothing declared
    const char* info;              // after the prefix
    int32_t expectedLevel;
    // Needed to tell a reload from a first load: both the first and the last case end on level 0.
    bool expectedReload;
  };
  const std::vector<Case> cases = {
      {"nothing loaded", false, std::nullopt,
       ".SmartLoad: Calling LoadFirstLevel.\nBecause the first level of the session is not "
       "loaded yet.",
       0, false},
      {"won", true, true,
       ".SmartLoad: Calling LoadNextLevel.\nBecause the first level of the session is already "
       "loaded before, and the current level was completed with a success.",
       1, false},
      {"lost", true, false,
       ".SmartLoad: Calling ReloadCurrentLevel.\nBecause the first level of the session is "
       "already loaded before, and the current level was completed with a fail.",
       0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stored progression is wiped before the restart, so that the win of one case cannot influence
    // where the next one begins.
    store().DeleteAll();
    Restart();
    if (c.loadFirst) loader().LoadFirstLevel();
    // With no declared value the call is skipped, which leaves the loader as it was after the
    // restart.
    if (c.declared) progression().HandleLevelComplete(*c.declared);
    log->Clear();
    loader().SmartLoad();
    EXPECT_TRUE(log->Contains(LogLevel::Info, std::string("TemplateLevelLoader (base)") + c.info));
    EXPECT_EQ(loader().CurrentLevelIndex(), c.expectedLevel);
    EXPECT_EQ(completed.back().IsReload, c.expectedReload);
  }

  // Loaded, but the end of the level was not declared: SmartLoad cannot decide.
  Restart();
  loader().LoadFirstLevel();
  // A try block is used so that the text can be compared as well as the type; ADD_FAILURE catches
  // the case where nothing is thrown.
  try {
    loader().SmartLoad();
    ADD_FAILURE() << "expected HestorCommonException";
  } catch (const Talvo::Hestor::Common::Core::HestorCommonException& e) {
    EXPECT_STREQ(e.what(),
                 "TemplateLevelLoader (base).SmartLoad: The first level of the session is already "
                 "loaded, and the current level is not completed yet. Cannot decide what to "
                 "do.\nWhen a level is presently loaded, you need to call HandleLevelComplete on "
                 "the active ProgressionManager to declare the current level as completed before "
                 "trying to load a new level.");
  }
  // The one completion comes from LoadFirstLevel. The exception leaves no load running, so later
  // requests would not be refused.
  EXPECT_EQ(completed.size(), 1u);
  EXPECT_FALSE(loader().IsLoading());
}

TEST_F(LoadRoutineTest, FirstLevelComponentLoadsBeforeItsFirstFrame) {
  Boot();
  auto& holder = Platform::SceneObject::Create("Game");
  holder.AddComponent<LM::LoadFirstLevelOnInit>();
  EXPECT_TRUE(completed.empty()) << "the default moment is before the first frame";
  Frame();
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(loader().CurrentLevelIndex(), 0);
  // Further frames show that the component loads once and not on every frame.
  Frame(3);
  EXPECT_EQ(completed.size(), 1u);
}

TEST_F(LoadRoutineTest, PlaceholderLevelsEndThemselvesAndTheNextOneFollows) {
  Boot({.endAfterSeconds = 0.5f});
  loader().LoadFirstLevel();
  // Half a second is 30 frames at 60 per second. After 29 the level is still running; two more
  // pass the end with one frame to spare.
  Frame(29);
  EXPECT_EQ(loader().CurrentLevelIndex(), 0);
  Frame(2);
  EXPECT_EQ(loader().CurrentLevelIndex(), 1);
  // The stored index shows that the level ended as a success, through the same declaration a
  // player's win would use.
  EXPECT_EQ(store().GetInt(Keys::LastSuccessfulLevelIndex), 0);
  Frame(31);
  EXPECT_EQ(loader().CurrentLevelIndex(), 2);
  // Only the newest copy is left, so the automatic changes do not pile up old levels.
  EXPECT_EQ(LevelCopies(), std::vector<std::string>{"Level 2"});
  EXPECT_EQ(log->Count(LogLevel::Error), 0u);
}

}  // namespace
