// Routines: when they resume, how time scale affects them, and when they stop.
#include <gtest/gtest.h>

#include "platform/engine/Routine.h"
#include "platform/engine/Runtime.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

// Runs coroutines on a host component and compares the frame numbers they write with the frames in
// which they should resume. Waiter holds the coroutine bodies and their shared state: log collects
// "what@frame" entries, and ticks is advanced by one routine and watched by another. The fixture
// finishes frame 1 before a test body begins, so routines start at frame count 1 and their first
// resumption can come in frame 2. The later tests cover the ways a routine ends early:
// deactivation, destruction, its handle, a refused start and an exception.
class Waiter : public Component {
 public:
  std::vector<std::string> log;
  int ticks = 0;

  Routine GameSeconds(float s) {
    // StartRoutine runs the body up to its first co_await within the call, so this entry reads
    // begin@1; a start put off to the next frame would give begin@2.
    log.push_back("begin@" + std::to_string(Time::frameCount()));
    co_await WaitForSeconds{s};
    log.push_back("game@" + std::to_string(Time::frameCount()));
  }
  Routine RealSeconds(float s) {
    co_await WaitForSecondsRealtime{s};
    log.push_back("real@" + std::to_string(Time::frameCount()));
  }
  Routine Frames() {
    co_await NextFrame{};
    log.push_back("next@" + std::to_string(Time::frameCount()));
    co_await WaitForEndOfFrame{};
    log.push_back("eof@" + std::to_string(Time::frameCount()));
  }
  Routine Until() {
    // The condition reads ticks through this, so the wait depends on the component still being
    // there and on another routine advancing the counter.
    co_await WaitUntil{[this] { return ticks >= 3; }};
    log.push_back("until@" + std::to_string(Time::frameCount()));
  }
  Routine Forever() {
    for (;;) {
      // The increment precedes the wait, so starting the routine already counts as one tick.
      ++ticks;
      co_await NextFrame{};
    }
  }
  Routine Parent() {
    // Child ends in frame 2, but its end does not resume the parent at once; the parent goes on
    // one frame later, in frame 3.
    co_await Child();
    log.push_back("parent@" + std::to_string(Time::frameCount()));
  }
  Routine Child() {
    co_await NextFrame{};
    log.push_back("child@" + std::to_string(Time::frameCount()));
  }
  Routine Throws() {
    co_await NextFrame{};
    // Throwing after a wait makes the exception surface inside Frame and not inside StartRoutine,
    // so the engine has to catch and log it.
    throw std::runtime_error("routine failed");
  }
};

}  // namespace

class RoutineTest : public Testing::EngineTest {
 protected:
  void SetUp() override {
    object = &SceneObject::Create("Host");
    host = &object->AddComponent<Waiter>();
    Frame();  // frame 1 done
  }
  SceneObject* object = nullptr;
  Waiter* host = nullptr;
};

TEST_F(RoutineTest, GameTimeAndRealTimeWaits) {
  host->StartRoutine(host->GameSeconds(0.1f));  // 6 frames of 1/60 s
  host->StartRoutine(host->RealSeconds(0.1f));
  Frame(10);
  EXPECT_EQ(host->log, (std::vector<std::string>{"begin@1", "game@7", "real@7"}));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameTimeOnly) {
  Time::SetTimeScale(0);
  host->StartRoutine(host->GameSeconds(0.05f));
  host->StartRoutine(host->RealSeconds(0.05f));
  // At 1/60 s per frame, 0.05 s is 3 frames. The real wait ends in frame 1 + 3 = 4, while the game
  // wait makes no progress through frame 31.
  Frame(30);
  EXPECT_EQ(host->log, (std::vector<std::string>{"begin@1", "real@4"}));
  Time::SetTimeScale(1);
  Frame(3);
  // The full 3 frames of game time are still owed when the scale returns to 1, hence 31 + 3 = 34.
  EXPECT_EQ(host->log.back(), "game@34");
}

TEST_F(RoutineTest, FrameAndConditionWaits) {
  host->StartRoutine(host->Frames());
  host->StartRoutine(host->Forever());
  host->StartRoutine(host->Until());
  // Started in frame 1: NextFrame resumes in frame 2, then the end of that same frame.
  // ticks is 1 at the start, 2 in frame 2 and 3 in frame 3; the condition is checked
  // after Forever's step in each frame, so it holds in frame 3.
  Frame();
  EXPECT_EQ(host->log, (std::vector<std::string>{"next@2", "eof@2"}));
  Frame();
  EXPECT_EQ(host->log.back(), "until@3");
}

TEST_F(RoutineTest, AwaitingARoutineWaitsForItToFinish) {
  host->StartRoutine(host->Parent());
  Frame(3);
  EXPECT_EQ(host->log, (std::vector<std::string>{"child@2", "parent@3"}));
}

TEST_F(RoutineTest, StopsOnDeactivationDestructionAndByHandle) {
  RoutineHandle a = host->StartRoutine(host->Forever());
  EXPECT_TRUE(a.IsRunning());
  Frame(2);
  // One tick at the start and one in each of the two frames make this 3, and it must still be 3
  // after reactivation.
  int before = host->ticks;
  object->SetActive(false);
  EXPECT_FALSE(a.IsRunning());
  object->SetActive(true);
  Frame(2);
  EXPECT_EQ(host->ticks, before) << "reactivation does not resume a stopped routine";

  RoutineHandle b = host->StartRoutine(host->Forever());
  StopRoutine(b);
  EXPECT_FALSE(b.IsRunning());
  RoutineHandle c = host->StartRoutine(host->Forever());
  Destroy(*host);
  Frame();
  EXPECT_FALSE(c.IsRunning());
  // The handles reporting a stop is not enough; the scheduler must have let go of the routines
  // too.
  EXPECT_EQ(runtime().routines().runningCount(), 0u);
}

TEST_F(RoutineTest, RefusedOnInactiveHostAndFailuresAreLogged) {
  object->SetActive(false);
  EXPECT_FALSE(host->StartRoutine(host->Forever()).IsRunning());
  // Here log is the fixture's engine log, not the list of entries in host->log.
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to start a routine on 'Host': its scene object is inactive or destroyed."));
  object->SetActive(true);
  RoutineHandle h = host->StartRoutine(host->Throws());
  Frame();
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Failed to run a routine on 'Host': routine failed."));
}
