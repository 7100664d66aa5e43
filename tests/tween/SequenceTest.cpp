// Sequences: placement on the timeline (append, join, insert, intervals), callbacks that
// fire once, start values read when each part begins, and control of the whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Runtime.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenSystem.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

// Each test moves the one box and logs its callbacks as name@frame, so a single comparison of the
// journal checks their order, timing and number of firings. A frame is 1/60 s, so 0.25 s is 15
// frames.
class SequenceTest : public Testing::EngineTest {
 protected:
  SceneObject& box = SceneObject::Create("Box");
  Transform& t = box.transform();
  std::vector<std::string> journal;

  // Reads the frame count when the callback fires, not when it is made. The label is copied but
  // the fixture is held by pointer, so the callback must not outlive the test.
  std::function<void()> Note(std::string what) {
    return [this, what] { journal.push_back(what + "@" + std::to_string(Time::frameCount())); };
  }
};

TEST_F(SequenceTest, JoinedTweensStartTogetherAndLaterOnesStartFromWhereEarlierOnesLeft) {
  Sequence s = Sequence::Create();
  s.Append(DOMoveX(t, 3, 0.25f).SetEase(Ease::Linear).OnPlay(Note("x")))
      .Join(DOScale(t, 2.0f, 0.25f).SetEase(Ease::Linear).OnPlay(Note("scale")))
      .Append(DOMoveX(t, 5, 0.25f).SetEase(Ease::Linear).OnPlay(Note("x2")))
      .OnComplete(Note("done"));
  // The joined scale shares the first 0.25 s with the move, so the total is 0.25 + 0.25 and not
  // 0.75.
  EXPECT_NEAR(s.Duration(), 0.5f, 1e-6f);
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"x@1", "scale@1"}));
  EXPECT_GT(t.position().x, 0);
  EXPECT_GT(t.localScale().x, 1);
  Frame(22);  // 23 frames: 1/3 into the second move, which began at x = 3
  // Had the second move read its start at creation, when x was 0, this would be 5 * 8 / 15, about
  // 2.67, instead of about 4.07.
  EXPECT_NEAR(t.position().x, 3 + 2 * (23 - 15) / 15.0f, 1e-3f);
  EXPECT_EQ(t.localScale(), Vector3(2, 2, 2));
  Frame(10);
  EXPECT_EQ(t.position().x, 5);
  EXPECT_EQ(journal, (std::vector<std::string>{"x@1", "scale@1", "x2@15", "done@30"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CallbacksAndIntervalsSitWhereTheyWerePlacedAndFireOnce) {
  Sequence s = Sequence::Create();
  s.AppendCallback(Note("first"))
      .AppendInterval(0.25f)
      .AppendCallback(Note("after interval"))
      .Append(DOMoveY(t, 1, 0.25f))
      .InsertCallback(0.1f, Note("inserted"))
      .Insert(0.5f, DOMoveZ(t, 2, 0.25f).OnPlay(Note("z")))
      .AppendCallback(Note("end"))
      .PrependInterval(0.5f);
  // The move in y ends at 0.25 + 0.25 = 0.5, the inserted move in z stretches the end to 0.75, and
  // the prepended 0.5 shifts it all to 1.25 s. Hence "inserted" lands at 0.1 + 0.5 = 0.6 s, frame
  // 36.
  EXPECT_NEAR(s.Duration(), 1.25f, 1e-6f);
  // Runs 15 frames past the end at frame 75, so a callback that fired again would show up in the
  // journal.
  Frame(90);
  EXPECT_EQ(journal, (std::vector<std::string>{"first@30", "inserted@36", "after interval@45",
                                               "z@60", "end@75"}));
  EXPECT_EQ(t.position(), Vector3(0, 1, 2));
}

TEST_F(SequenceTest, KillingOrCompletingTheSequenceActsOnItsParts) {
  struct Case {
    bool complete;
    Vector3 end;
    // F stands for the frame in which the sequence is killed, which is known only at run time.
    std::vector<std::string> journal;
  };
  for (const Case& c : {Case{false, {1, 0, 0}, {}}, Case{true, {2, 3, 0}, {"cb@F", "done@F"}}}) {
    t.SetPosition({0, 0, 0});
    journal.clear();
    Tween x = DOMoveX(t, 2, 0.5f).SetEase(Ease::Linear);
    Tween y = DOMoveY(t, 3, 0.5f);
    Sequence s = Sequence::Create();
    s.Append(x).AppendCallback(Note("cb")).Append(y).OnComplete(Note("done"));
    Frame(15);
    EXPECT_NEAR(t.position().x, 1, 1e-4f);
    // Parts belong to the sequence now.
    x.Kill();
    EXPECT_TRUE(log->Contains(
        LogLevel::Error, "Failed to kill a tween: it belongs to a sequence; kill the sequence."));
    // Puts x at exactly 1, because the final comparison allows no rounding error. Completion
    // overwrites it with 2.
    t.SetPosition({1, 0, 0});
    s.Kill(c.complete);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(x.IsActive());
    EXPECT_FALSE(y.IsActive());
    Frame(60);
    EXPECT_EQ(t.position(), c.end) << "complete=" << c.complete;
    std::vector<std::string> expected;
    for (std::string line : c.journal) {
      // The kill came 60 frames ago. Each expected line must contain an F, or replace would throw.
      line.replace(line.find('F'), 1, std::to_string(Time::frameCount() - 60));
      expected.push_back(line);
    }
    EXPECT_EQ(journal, expected);
  }
}

TEST_F(SequenceTest, TweensThatCannotJoinAreRefusedWithAReason) {
  Tween running = DOMoveX(t, 1, 1);
  // One frame is enough to make the tween count as started, which is what gets it refused.
  Frame();
  Sequence s = Sequence::Create();
  s.Append(running);
  EXPECT_TRUE(
      log->Contains(LogLevel::Error,
                    "Failed to add a tween to a sequence: the tween has already started playing."));
  Tween forever = DOMoveY(t, 1, 1).SetLoops(-1);
  s.Append(forever);
  EXPECT_TRUE(log->Contains(
      LogLevel::Error,
      "Failed to add a tween to a sequence: a tween that repeats for ever has no end."));
  s.Append(s);
  EXPECT_TRUE(log->Contains(
      LogLevel::Error, "Failed to add a tween to a sequence: a sequence cannot contain itself."));
  EXPECT_TRUE(running.IsActive());  // refused tweens go on by themselves
  EXPECT_TRUE(forever.IsActive());
  EXPECT_EQ(s.Duration(), 0);
}

TEST_F(SequenceTest, ASequenceWithATargetEndsWithIt) {
  SceneObject& door = SceneObject::Create("Door");
  Sequence s = Sequence::Create();
  s.Append(DOMoveX(door.transform(), 5, 1)).SetTarget(&door);
  Frame(2);
  // The sequence counts as one tween; the move inside it is not counted again.
  EXPECT_EQ(KillTweens(door), 1);
  EXPECT_FALSE(s.IsActive());
  Sequence again = Sequence::Create();
  again.Append(DOMoveX(door.transform(), 5, 1)).SetTarget(&door);
  Frame();
  DestroyImmediate(door);
  Frame();
  EXPECT_FALSE(again.IsActive());
  // Zero also shows that the move inside the sequence was released with it.
  EXPECT_EQ(TweenSystem::Current().activeCount(), 0u);
}

}  // namespace
