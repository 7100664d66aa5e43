// Pointer input: one followed finger among several, listeners added and removed while a
// finger is held, disabling while held, and the runner controller's pivot at the limits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Input/Demo/RunnerController.h"
#include "core/Input/SinglePointerRunnerInputHandler.h"
#include "core/Utility/NumberText.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UIFactory.h"
#include "tests/support/EngineFixture.h"

using Platform::InputEvent;
using Platform::SceneObject;
using Platform::Vector2;
using Talvo::Common::Input::ISinglePointerRunnerInputListener;
using Talvo::Common::Input::SinglePointerRunnerInputHandler;
using Talvo::Common::Input::Demo::Drag::RunnerController;
using Talvo::Hestor::Common::Utility::NumberText;

namespace {

// Notes "<name>.start", "<name>.drag(x,y)" in inches with two decimals, "<name>.end".
struct Recorder : ISinglePointerRunnerInputListener {
  // The journal is not owned. Two recorders can share one, which shows the order in which
  // listeners are told.
  Recorder(std::string n, Testing::Journal* j) : name(std::move(n)), journal(j) {}
  std::string name;
  Testing::Journal* journal;
  void OnInputStart() override { journal->push_back(name + ".start"); }
  // Rounding to two decimals keeps small float errors in the conversion from pixels to inches out
  // of the comparison.
  void OnDrag(Vector2 d) override {
    journal->push_back(name + ".drag(" + NumberText::Fixed(d.x, 2) + "," +
                       NumberText::Fixed(d.y, 2) + ")");
  }
  void OnInputEnd() override { journal->push_back(name + ".end"); }
};

// A full-screen touch area with the runner handler, on a 1080 x 1920 screen of 100 dpi, so
// that 100 pixels are one inch.
class PointerInputTest : public Testing::EngineTest {
 protected:
  // The stage is built in the constructor and not in SetUp, because RunnerControllerTest overrides
  // SetUp and relies on the handler being there already. The screen is static state, so it is
  // reset before its size and dpi are set.
  PointerInputTest() {
    Platform::Screen::ResetForTests();
    Platform::Screen::SetSize(1080, 1920);
    Platform::Screen::SetDpi(100);
    events = std::make_unique<Platform::EventSystem>(runtime());
    Platform::Canvas& canvas = Platform::UIFactory::CreateCanvas("Canvas");
    Platform::Image& area = Platform::UIFactory::CreateImage(
        "Touch Area", canvas.transform(), Platform::UILayout::Fill(), Platform::Color::clear());
    handler = &area.sceneObject().AddComponent<SinglePointerRunnerInputHandler>();
  }
  void TearDown() override {
    // The event system was created on the runtime, so it goes before the base class tears that
    // down.
    events.reset();
    EngineTest::TearDown();
    Platform::Screen::ResetForTests();
  }
  // The events of one frame.
  void Send(std::initializer_list<InputEvent> batch) {
    // Events are queued in the order given and handled together in the one frame that follows.
    for (const InputEvent& e : batch) events->Enqueue(e);
    Frame();
  }

  std::unique_ptr<Platform::EventSystem> events;
  SinglePointerRunnerInputHandler* handler = nullptr;
  Testing::Journal journal;
  Recorder first{"L1", &journal}, second{"L2", &journal};
};

TEST_F(PointerInputTest, OnlyTheFirstFingerIsFollowedUntilItLifts) {
  handler->AddListener(&first);
  Send({InputEvent::Down(0, {500, 500})});
  Send({InputEvent::Down(1, {800, 800}), InputEvent::Move(1, {900, 800})});
  EXPECT_EQ(journal, Testing::Journal{"L1.start"}) << "the second finger makes no calls";

  Send({InputEvent::Move(0, {600, 450})});
  // The position of the release counts as a last drag before the end: (650 - 500) / 100 = 1.5 and
  // (450 - 500) / 100 = -0.5.
  Send({InputEvent::Up(0, {650, 450})});
  EXPECT_EQ(journal,
            (Testing::Journal{"L1.start", "L1.drag(1.00,-0.50)", "L1.drag(1.50,-0.50)", "L1.end"}));
  EXPECT_FALSE(handler->Input());

  journal.clear();
  // Finger 1 is still down when finger 0 lifts, but it does not take over.
  Send({InputEvent::Move(1, {700, 800}), InputEvent::Up(1, {700, 800})});
  EXPECT_TRUE(journal.empty())
      << "a finger that went down while another was followed stays ignored";
  // After lifting, the same finger is followed on its next press, measured from the new starting
  // point: 300 - 100 pixels are 2 inches.
  Send({InputEvent::Down(1, {100, 100}), InputEvent::Move(1, {300, 100})});
  EXPECT_EQ(journal, (Testing::Journal{"L1.start", "L1.drag(2.00,0.00)"}));
}

TEST_F(PointerInputTest, ListenersChangedWhileAFingerIsHeldAreToldAtOnce) {
  Send({InputEvent::Down(0, {500, 500})});
  // The press began before this listener was added, so it is told of the start at once and sees a
  // complete start, drag, end sequence.
  handler->AddListener(&first);
  EXPECT_EQ(journal, Testing::Journal{"L1.start"});
  Send({InputEvent::Move(0, {700, 500})});
  EXPECT_EQ(journal.back(), "L1.drag(2.00,0.00)") << "the drag counts from the press";

  journal.clear();
  handler->AddListener(&second);
  // Likewise, removing a listener during a press gives it its end right away, so it is not left
  // believing that a finger is held.
  handler->RemoveListener(&first);
  EXPECT_EQ(journal, (Testing::Journal{"L2.start", "L1.end"}));
  EXPECT_EQ(handler->ListenerCount(), 1);
}

TEST_F(PointerInputTest, DisablingWhileHeldEndsThePressForEveryListener) {
  handler->AddListener(&first);
  handler->AddListener(&second);
  Send({InputEvent::Down(0, {500, 500}), InputEvent::Move(0, {800, 500})});
  journal.clear();
  handler->SetEnabled(false);
  // Listeners are told in the reverse of the order in which they were added, each with a zero drag
  // before the end. The finger is 3 inches to the right at this point, so a listener must expect
  // its last drag to jump back to zero.
  EXPECT_EQ(journal,
            (Testing::Journal{"L2.drag(0.00,0.00)", "L2.end", "L1.drag(0.00,0.00)", "L1.end"}));
  EXPECT_FALSE(handler->Input());

  journal.clear();
  // The finger lifts while the handler is disabled. After enabling, a move without a new press
  // must not bring the old press back.
  Send({InputEvent::Up(0, {800, 500})});
  handler->SetEnabled(true);
  Send({InputEvent::Move(0, {900, 500})});
  EXPECT_TRUE(journal.empty()) << "the old press stays over";
}

TEST_F(PointerInputTest, ACopyMadeWhileAFingerIsHeldFollowsNothingAndTellsNoOne) {
  handler->AddListener(&first);
  Send({InputEvent::Down(0, {500, 500})});
  // Copying the object in the middle of a press must not carry over the held finger or the
  // listeners. Otherwise the copy would call listeners that were not added to it.
  SceneObject& copy = Instantiate(handler->sceneObject());
  auto* copied = copy.GetComponent<SinglePointerRunnerInputHandler>();
  ASSERT_NE(copied, nullptr);
  EXPECT_FALSE(copied->Input());
  EXPECT_EQ(copied->ListenerCount(), 0);
  EXPECT_TRUE(handler->Input());
  EXPECT_EQ(handler->ListenerCount(), 1);
}

TEST_F(PointerInputTest, ADestroyedListenerIsSkipped) {
  SceneObject& runner = SceneObject::Create("Runner");
  auto& controller = runner.AddComponent<RunnerController>();
  handler->AddListener(&controller);
  handler->AddListener(&first);
  // The controller is destroyed without having been removed from the handler. The next press must
  // pass over it and still reach the listener added after it.
  DestroyImmediate(runner);
  Frame();
  Send({InputEvent::Down(0, {500, 500}), InputEvent::Up(0, {500, 500})});
  EXPECT_EQ(journal, (Testing::Journal{"L1.start", "L1.drag(0.00,0.00)", "L1.end"}));
}

class RunnerControllerTest : public PointerInputTest {
 protected:
  // The runner stays inactive until its handler is assigned, so the reference is already set when
  // the controller comes alive.
  void SetUp() override {
    SceneObject& runner = SceneObject::Create("Runner");
    runner.SetActive(false);
    controller = &runner.AddComponent<RunnerController>();
    controller->singlePointerRunnerInputHandler = handler;
    runner.SetActive(true);
  }
  RunnerController* controller = nullptr;
};

TEST_F(RunnerControllerTest, ThePivotFollowsTheLimitSoDraggingBackMovesAtOnce) {
  struct Step {
    float dragX;
    float target, pivotPos, pivotDrag;
  };
  // The target is pivotPos + (dragX - pivotDrag) * 5.5, limited to -4.5..4.5. At a limit the pivot
  // moves to that limit and the current drag. So 0.9 gives 4.5 - 0.1 * 5.5 = 3.95, whereas with
  // the old pivot it would be 4.95 and the runner would stay stuck at the limit. From the left
  // limit, -0.8 gives -4.5 + 0.2 * 5.5 = -3.4.
  const Step steps[] = {
      {0.5f, 2.75f, 0, 0},           // inside the limits
      {1.0f, 4.5f, 4.5f, 1.0f},      // 5.5 would pass the right limit
      {0.9f, 3.95f, 4.5f, 1.0f},     // back from the limit at once
      {-1.0f, -4.5f, -4.5f, -1.0f},  // past the left limit
      {-0.8f, -3.4f, -4.5f, -1.0f},
  };
  controller->OnInputStart();
  // The steps belong to one press and build on each other: the pivot left by one row is the
  // starting point of the next, so their order matters.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.dragX);
    controller->OnDrag({s.dragX, 0.3f});
    EXPECT_FLOAT_EQ(controller->TargetPosX(), s.target);
    EXPECT_FLOAT_EQ(controller->PivotPosX(), s.pivotPos);
    EXPECT_FLOAT_EQ(controller->PivotDragX(), s.pivotDrag);
  }
}

TEST_F(RunnerControllerTest, TheObjectSettlesAtTheTargetOfTheDragAndTheNextPressPivotsThere) {
  Send({InputEvent::Down(0, {500, 500}), InputEvent::Move(0, {800, 900})});  // 3 inches right
  EXPECT_FLOAT_EQ(controller->TargetPosX(), 4.5f);
  Send({InputEvent::Up(0, {800, 900})});
  // The object approaches its target over several frames, so it is given time to settle and is
  // then compared with a tolerance.
  Frame(120);
  EXPECT_NEAR(controller->transform().position().x, 4.5f, 1e-3f);
  // The finger also moved 4 inches vertically, which must not move the runner.
  EXPECT_FLOAT_EQ(controller->transform().position().y, 0);

  Send({InputEvent::Down(0, {500, 500})});
  // A new press takes its pivot from where the object stands, with a drag of 0, so touching the
  // screen again does not make the runner jump.
  EXPECT_NEAR(controller->PivotPosX(), 4.5f, 1e-3f);
  EXPECT_FLOAT_EQ(controller->PivotDragX(), 0);
}

}  // namespace
