// Which level the loader plays and which virtual index it counts: the first level of a
// run from stored progress, the linear successor with tutorials skipped after the first
// full completion, random picks (also across a restart), reloads and index corrections.
#include <gtest/gtest.h>

#include <set>

#include "core/Exceptions/PossibleInfiniteLoopException.h"
#include "levels/Loaders/RandomStateText.h"
#include "tests/levels/LevelFixture.h"

using namespace LevelTesting;
using Platform::LogLevel;

namespace {

// Plays short games and follows two numbers: the index in the level list, which wraps or is drawn
// at random, and the virtual index, which keeps counting. Boot() or Restart() sets the level
// letters, the load method and the persistence, and stored settings stand in for earlier runs.
// Progress is written when a level is won and not when it is loaded, so tests either win levels
// through WinAndLoadNext() or write the settings first. Settings that bootstrapping reads must be
// in the store before that call.
class LevelOrderTest : public LevelTest {};

TEST_F(LevelOrderTest, FreshInstallStartsAtLevelZeroWithVirtualIndexZero) {
  Boot();
  EXPECT_TRUE(log->Contains(LogLevel::Info,
                            "TemplateLevelLoader (base): Skipping virtual level index recovery "
                            "because VirtualLevelIndexPersistence is Persistent, but "
                            "LastSuccessfulVirtualLevelIndex does not have a value."));
  // Both indexes are -1 until the first load, which takes the virtual index from -1 to 0.
  EXPECT_EQ(loader().VirtualCurrentLevelIndex(), -1);
  EXPECT_EQ(loader().CurrentLevelIndex(), -1);

  loader().LoadFirstLevel();

  EXPECT_EQ(loader().CurrentLevelIndex(), 0);
  EXPECT_EQ(loader().VirtualCurrentLevelIndex(), 0);
  EXPECT_TRUE(loader().HasFirstLevelOfTheSessionLoaded());
  // In order: level before and after, reload flag, virtual index before and after. The started and
  // the completed event must agree on all five.
  const LoadValues expected{-1, 0, false, -1, 0};
  ASSERT_EQ(started.size(), 1u);
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(ValuesOf(started[0]), expected);
  EXPECT_EQ(ValuesOf(completed[0]), expected);
  EXPECT_EQ(completed[0].CurrentLevelNameAfterLoad, "Level_0");
  EXPECT_FALSE(store().HasKey(Keys::LastSuccessfulLevelIndex)) << "loading stores no progress";
}

TEST_F(LevelOrderTest, FirstLoadOfARunContinuesFromTheStoredProgress) {
  struct Case {
    const char* name;
    std::string persistence;
    std::optional<int32_t> lastLevel, lastVirtual;
    int32_t expectedLevel, expectedVirtual;
    const char* startLine;
  };
  // In a five-level list, level 2 leads to 3, and level 4 leads to 5 % 5 = 0 while the virtual
  // index goes on from 11 to 12. Volatile still uses the stored level, but its virtual index
  // starts at -1 and becomes 0.
  const std::vector<Case> cases = {
      {"persistent", "Persistent", 2, 2, 3, 3,
       "TemplateLevelLoader (base): Recovering virtual level index because "
       "VirtualLevelIndexPersistence is Persistent and found LastSuccessfulVirtualLevelIndex of "
       "2."},
      {"persistent after wrapping the list", "Persistent", 4, 11, 0, 12,
       "TemplateLevelLoader (base): Recovering virtual level index because "
       "VirtualLevelIndexPersistence is Persistent and found LastSuccessfulVirtualLevelIndex of "
       "11."},
      {"volatile counts from zero", "Volatile", 2, 2, 3, 0,
       "TemplateLevelLoader (base): Skipping virtual level index recovery because "
       "VirtualLevelIndexPersistence is Volatile."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case stored, since settings survive Restart().
    store().DeleteAll();
    log->Clear();
    if (c.lastLevel) store().SetInt(Keys::LastSuccessfulLevelIndex, *c.lastLevel);
    if (c.lastVirtual) store().SetInt(Keys::LastSuccessfulVirtualLevelIndex, *c.lastVirtual);
    // The virtual index is recovered during bootstrap, so the settings are written before this
    // call and the log line is checked before any level loads.
    Restart({.persistence = c.persistence});
    EXPECT_TRUE(log->Contains(LogLevel::Info, c.startLine));

    loader().LoadFirstLevel();
    EXPECT_EQ(loader().CurrentLevelIndex(), c.expectedLevel);
    EXPECT_EQ(loader().VirtualCurrentLevelIndex(), c.expectedVirtual);
  }
}

TEST_F(LevelOrderTest, TutorialsAreSkippedOnlyAfterTheWholeListWasCompleted) {
  struct Case {
    const char* name;
    std::optional<int32_t> didCompleteAtLeastOnce;
    int32_t expectedNext;
  };
  // The successor of level 4 is 5 % 5 = 0, a tutorial. It is played unless the flag is 1, in which
  // case the search moves on to level 1. A missing flag and a stored 0 mean the same.
  const std::vector<Case> cases = {
      {"never completed", std::nullopt, 0},
      {"stored false", 0, 0},
      {"completed once", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store().DeleteAll();
    if (c.didCompleteAtLeastOnce)
      store().SetInt(Keys::DidCompleteAtLeastOnce, *c.didCompleteAtLeastOnce);
    Restart({.levels = "TNNNN", .method = "Linear"});
    // Jumps to the last level without winning it, so that the flag keeps the value this case gave
    // it.
    loader().LoadLevelWithIndex(4);
    const int32_t virtualBefore = loader().VirtualCurrentLevelIndex();

    loader().LoadNextLevel();
    EXPECT_EQ(loader().CurrentLevelIndex(), c.expectedNext);
    // Passing over a tutorial does not count: the virtual index grows by one per loaded level.
    EXPECT_EQ(loader().VirtualCurrentLevelIndex(), virtualBefore + 1) << "wrapping keeps counting";
  }
}

TEST_F(LevelOrderTest, PlayingThroughTheListWrapsAndStartsSkippingTheTutorial) {
  Boot({.levels = "TNN", .method = "Linear"});
  loader().LoadFirstLevel();
  std::vector<int32_t> played = {loader().CurrentLevelIndex()};
  // Five wins after the first load make six levels played and take the virtual index from 0 to 5.
  for (int i = 0; i < 5; ++i) {
    WinAndLoadNext();
    played.push_back(loader().CurrentLevelIndex());
  }
  // Winning level 2 completes the list, and the very next choice already skips tutorial 0 and
  // plays level 1.
  EXPECT_EQ(played, (std::vector<int32_t>{0, 1, 2, 1, 2, 1}));
  EXPECT_EQ(loader().VirtualCurrentLevelIndex(), 5);
  EXPECT_EQ(store().GetInt(Keys::DidCompleteAtLeastOnce), 1);
}

TEST_F(LevelOrderTest, RandomPicksNeverRepeatTheCurrentLevelNorPickATutorial) {
  // Set before booting; the assertion on IsInRandomLevelMode() guards against the loop below
  // quietly testing linear order.
  store().SetInt(Keys::DidCompleteAtLeastOnce, 1);
  Boot({.levels = "TNNN", .method = "Randomized"});
  ASSERT_TRUE(loader().IsInRandomLevelMode());
  loader().LoadFirstLevel();
  std::set<int32_t> seen;
  // After each pick two of the three normal levels remain possible, so forty draws are ample to
  // meet all three.
  for (int i = 0; i < 40; ++i) {
    const int32_t previous = loader().CurrentLevelIndex();
    WinAndLoadNext();
    const int32_t current = loader().CurrentLevelIndex();
    ASSERT_NE(current, previous);
    ASSERT_NE(current, 0) << "the tutorial is never picked";
    seen.insert(current);
  }
  EXPECT_EQ(seen, (std::set<int32_t>{1, 2, 3}));
  // The first load counts as 0, and each of the forty wins adds one.
  EXPECT_EQ(loader().VirtualCurrentLevelIndex(), 40);
}

TEST_F(LevelOrderTest, StoredRandomStateIsCompactJsonOfTheStateBeforeTheSuccessfulDraw) {
  store().SetInt(Keys::DidCompleteAtLeastOnce, 1);
  Boot({.levels = "NN", .method = "Randomized"});
  // Puts level 0 in play, which leaves level 1 as the one acceptable draw.
  loader().LoadLevelWithIndex(0);
  // With two normal levels the second draw succeeds whenever the first fails, so the stored
  // state is the one from before the draw that picked level 1.
  Platform::Random::SetState({1, -2, 3, -4});
  std::vector<Platform::Random::State> states;
  // Rehearses the loader's search: it notes the state before every draw and stops at the first
  // draw that is not level 0. The last noted state is thus the one before the accepted draw.
  for (;;) {
    states.push_back(Platform::Random::state());
    if (Platform::Random::Range(0, 2) != 0) break;
  }
  // Rewinds the generator so that the loader repeats the rehearsed draws. Any additional draw
  // between here and the pick would change the stored state and fail the test.
  Platform::Random::SetState({1, -2, 3, -4});
  WinAndLoadNext();
  EXPECT_EQ(loader().CurrentLevelIndex(), 1);
  const Platform::Random::State& s = states.back();
  // The text is compared exactly: no spaces, members in the order s0 to s3, signed decimal
  // numbers.
  EXPECT_EQ(store().GetString(Keys::RandomState),
            "{\"s0\":" + std::to_string(s.s0) + ",\"s1\":" + std::to_string(s.s1) +
                ",\"s2\":" + std::to_string(s.s2) + ",\"s3\":" + std::to_string(s.s3) + "}");
}

TEST_F(LevelOrderTest, ARandomLevelInPlayComesBackAfterARestart) {
  const Game game{.levels = "NNNNNNNN", .method = "Randomized"};
  // Several seeds make it unlikely that the right level turns up after the restart by chance.
  for (int32_t seed : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(seed);
    store().DeleteAll();
    store().SetInt(Keys::DidCompleteAtLeastOnce, 1);
    Restart(game, seed);
    loader().LoadFirstLevel();
    // Three wins leave a fourth level in play and not completed, with virtual index 3 and a last
    // stored success of 2.
    for (int i = 0; i < 3; ++i) WinAndLoadNext();
    const int32_t inPlay = loader().CurrentLevelIndex();
    const int32_t virtualInPlay = loader().VirtualCurrentLevelIndex();

    // The app stops while the level is played; the next run draws from another seed.
    Restart(game, seed + 100);
    loader().LoadFirstLevel();
    // The new seed differs, so the same level can come back only by repeating the draw from the
    // stored random state. The virtual index returns as 2 + 1 = 3.
    EXPECT_EQ(loader().CurrentLevelIndex(), inPlay);
    EXPECT_EQ(loader().VirtualCurrentLevelIndex(), virtualInPlay);
  }
}

// With a single level the rule against repeating the current one cannot hold, so the level is
// loaded again instead of searching without end.
TEST_F(LevelOrderTest, SingleLevelInRandomModeLoadsItAgainAsANewLevel) {
  store().SetInt(Keys::DidCompleteAtLeastOnce, 1);
  Boot({.levels = "N", .method = "Randomized"});
  loader().LoadFirstLevel();
  WinAndLoadNext();
  EXPECT_EQ(loader().CurrentLevelIndex(), 0);
  EXPECT_EQ(loader().VirtualCurrentLevelIndex(), 1);
  ASSERT_EQ(completed.size(), 2u);
  // The level index stays 0, yet this is not a reload, and the virtual index advances from 0 to 1.
  EXPECT_EQ(ValuesOf(completed[1]), (LoadValues{0, 0, false, 0, 1}));
}

TEST_F(LevelOrderTest, ReloadAndIndexCorrectionsSetTheVirtualIndexAsAsked) {
  Boot();
  loader().LoadFirstLevel();
  WinAndLoadNext();  // level 1, virtual 1

  loader().ReloadCurrentLevel();
  // A reload keeps the virtual index at 1.
  EXPECT_EQ(ValuesOf(completed.back()), (LoadValues{1, 1, true, 1, 1}));

  log->Clear();
  loader().LoadLevelWithIndex(7, std::nullopt, true);
  EXPECT_TRUE(log->Contains(LogLevel::Warning,
                            "TemplateLevelLoader (base): Level index too high. Given: 7 "
                            "LevelCount: 5. Applying modulo operator."));
  // The index is wrapped to 7 % 5 = 2, and the event carries the corrected index instead of the
  // requested one.
  EXPECT_EQ(ValuesOf(completed.back()), (LoadValues{1, 2, false, 1, 2}));

  // Makes level 0 current and raises the virtual index from 2 to 3, which sets up the negative
  // index case.
  loader().LoadLevelWithIndex(0);
  log->Clear();
  loader().LoadLevelWithIndex(-3);
  EXPECT_TRUE(
      log->Contains(LogLevel::Warning,
                    "TemplateLevelLoader (base): Level index negative. Given: -3. Assuming 0."));
  EXPECT_EQ(ValuesOf(completed.back()), (LoadValues{0, 0, true, 3, 3}))
      << "index 0 while level 0 is current counts as a reload";
}

TEST_F(LevelOrderTest, AStoredLevelPastTheListContinuesWithItsWrappedSuccessor) {
  // The database shrank from 20 levels to 5 since level 17 was completed.
  store().SetInt(Keys::DidCompleteAtLeastOnce, 0);
  store().SetInt(Keys::LastSuccessfulLevelIndex, 17);
  Restart({.method = "Linear"});
  loader().LoadFirstLevel();

  // The successor is taken from the stored 17 and then wrapped: 18 % 5 = 3.
  EXPECT_EQ(loader().CurrentLevelIndex(), 18 % 5);
  // An index past the end is a warning, unlike a negative one, which is reported as an error.
  EXPECT_EQ(log->Count(LogLevel::Error), 0u);
  EXPECT_TRUE(log->Contains(LogLevel::Warning,
                            "TemplateLevelLoader (base): The stored "
                            "'Talvo.Hestor.Common__LastSuccessfulLevelIndex' 17 is past the last "
                            "level of TemplateLevelDatabase (0 to 4); continuing with its "
                            "successor."));
}

TEST_F(LevelOrderTest, BadStoredValuesAreReportedByKeyAndFallBackSafely) {
  // The key names the damaged setting, and either intValue or textValue holds its content. An
  // expectedLevel of -1 means the level is drawn at random and is not compared.
  struct Case {
    const char* name;
    const char* key;
    std::optional<int32_t> intValue;
    std::optional<std::string> textValue;
    const char* method;
    const char* error;
    int32_t expectedLevel, expectedVirtual;
  };
  // The two negative numbers fall back to level 0 or to a count from 0. The random states fail for
  // three reasons: truncated JSON, a word of 4294967296 where a signed 32-bit integer ends at
  // 2147483647, and a missing member.
  const std::vector<Case> cases = {
      {"negative level index",
       Keys::LastSuccessfulLevelIndex,
       -6,
       {},
       "Linear",
       "TemplateLevelLoader (base): Failed to read "
       "'Talvo.Hestor.Common__LastSuccessfulLevelIndex': "
       "-6 is not a level index of TemplateLevelDatabase (0 to 4). Starting from level 0.",
       0,
       0},
      {"negative virtual index",
       Keys::LastSuccessfulVirtualLevelIndex,
       -9,
       {},
       "Linear",
       "TemplateLevelLoader (base): Failed to read "
       "'Talvo.Hestor.Common__LastSuccessfulVirtualLevelIndex': -9 is not a virtual level index. "
       "Counting levels from 0 again.",
       0,
       0},
      {"random state not JSON",
       Keys::RandomState,
       {},
       "{\"s0\":1,",
       "Randomized",
       "TemplateLevelLoader (base): Failed to read 'level_loader_random_state': it is not valid "
       "JSON. The level is drawn from the random generator's current state.",
       -1,
       0},
      {"random state word too large",
       Keys::RandomState,
       {},
       "{\"s0\":1,\"s1\":2,\"s2\":3,\"s3\":4294967296}",
       "Randomized",
       "TemplateLevelLoader (base): Failed to read 'level_loader_random_state': the member s3 is "
       "not a signed 32-bit integer. The level is drawn from the random generator's current state.",
       -1,
       0},
      {"random state missing a word",
       Keys::RandomState,
       {},
       "{\"s0\":1,\"s1\":2,\"s2\":3}",
       "Randomized",
       "TemplateLevelLoader (base): Failed to read 'level_loader_random_state': expected exactly "
       "the members s0, s1, s2 and s3. The level is drawn from the random generator's current "
       "state.",
       -1,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store().DeleteAll();
    // Cleared ahead of Restart(), because bad values may be reported during bootstrap as well as
    // during the first load.
    log->Clear();
    store().SetInt(Keys::DidCompleteAtLeastOnce, 1);
    // An unrelated setting that must survive, so that recovering from one bad value cannot be done
    // by wiping the store.
    store().SetString("other key", "kept");
    if (c.intValue) store().SetInt(c.key, *c.intValue);
    if (c.textValue) store().SetString(c.key, *c.textValue);
    Restart({.method = c.method});
    loader().LoadFirstLevel();

    EXPECT_TRUE(log->Contains(LogLevel::Error, c.error));
    // Exactly one error: the damaged key is reported once, and no other setting is blamed for it.
    EXPECT_EQ(log->Count(LogLevel::Error), 1u);
    ASSERT_EQ(completed.size(), 1u) << "the first level still loads";
    if (c.expectedLevel >= 0) {
      EXPECT_EQ(loader().CurrentLevelIndex(), c.expectedLevel);
    }
    EXPECT_EQ(loader().VirtualCurrentLevelIndex(), c.expectedVirtual);
    EXPECT_EQ(store().GetString("other key"), "kept");
    EXPECT_EQ(store().GetInt(Keys::DidCompleteAtLeastOnce), 1);
  }
}

TEST_F(LevelOrderTest, SearchesGiveUpWhenEveryLevelIsATutorial) {
  for (const char* method : {"Linear", "Randomized"}) {
    SCOPED_TRACE(method);
    store().DeleteAll();
    Restart({.levels = "TT", .method = method});
    // Loading by index does not search, so a tutorial can be put in play here. The flag is set
    // afterwards, which leaves LoadNextLevel() with no level it may choose.
    loader().LoadLevelWithIndex(0);
    store().SetInt(Keys::DidCompleteAtLeastOnce, 1);
    // Drops the event of the direct load, so that the list stays empty unless the failed search
    // starts a load.
    started.clear();

    try {
      // The exception leaves LoadNextLevel() and reaches the caller.
      loader().LoadNextLevel();
      ADD_FAILURE() << "expected PossibleInfiniteLoopException";
    } catch (const Talvo::Hestor::Common::Exceptions::PossibleInfiniteLoopException& e) {
      EXPECT_STREQ(e.what(), "Possible infinite loop!");
    }
    EXPECT_TRUE(started.empty()) << "nothing is loaded";
    // The search fails before any load begins, so the loader is idle and level 0 is still current.
    EXPECT_FALSE(loader().IsLoading());
    EXPECT_EQ(loader().CurrentLevelIndex(), 0);
  }
}

}  // namespace
