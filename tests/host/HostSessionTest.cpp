// What the host does with lifecycle events: pausing and saving when the app goes to the
// background, resuming without a burst of missed time, input and sizes passed on.
#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/host/HostSession.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

// Drives a HostSession by hand, with lifecycle and input events through Handle and clock times
// through NextStep, and checks what reaches the rest of the engine. A probe component notes the
// pause calls made on scene objects, while hooks given to the session note audio pauses and saves.
// The session holds a plain pointer to the event system, so the fixture takes them down in a fixed
// order: session, event system, engine.
struct PauseProbe : Component {
  explicit PauseProbe(std::vector<bool>* seen) : seen(seen) {}
  // Not owned: the vector lives in the fixture and has to outlive the component.
  std::vector<bool>* seen;
  void OnApplicationPause(bool paused) override { seen->push_back(paused); }
};

HostEvent Lifecycle(HostEvent::Kind kind) {
  HostEvent e;
  e.kind = kind;
  return e;
}

}  // namespace

class HostSessionTest : public Testing::EngineTest {
 protected:
  // The base class is constructed first, so runtime() is ready for the event system here.
  HostSessionTest() : events(std::make_unique<EventSystem>(runtime())) {
    Screen::ResetForTests();
    HostSession::Hooks hooks;
    // The hooks capture the fixture, so the session mustn't call them after the fixture is gone.
    hooks.pauseAudio = [this](bool p) { audio.push_back(p); };
    hooks.save = [this] { ++saves; };
    session = std::make_unique<HostSession>(runtime(), events.get(), hooks);
    SceneObject::Create("Probe").AddComponent<PauseProbe>(&pauses);
  }
  // The event system leaves the runtime before the runtime goes.
  void TearDown() override {
    session.reset();
    events.reset();
    EngineTest::TearDown();
    Screen::ResetForTests();
  }

  std::unique_ptr<EventSystem> events;
  std::unique_ptr<HostSession> session;
  // Kept apart because they are filled by different routes, the component callback and the audio
  // hook.
  std::vector<bool> pauses, audio;
  int saves = 0;
};

// A Pause while paused and a Resume while running change nothing: two of each give one entry each
// in both lists. The save belongs to the pause alone, so it stays at 1 after resuming.
TEST_F(HostSessionTest, BackgroundPausesSavesAndResumesOnce) {
  session->Handle(Lifecycle(HostEvent::Kind::Pause));
  session->Handle(Lifecycle(HostEvent::Kind::Pause));  // minimised, then hidden
  EXPECT_TRUE(session->paused());
  EXPECT_EQ(pauses, (std::vector<bool>{true}));
  EXPECT_EQ(audio, (std::vector<bool>{true}));
  EXPECT_EQ(saves, 1);
  session->Handle(Lifecycle(HostEvent::Kind::Resume));
  session->Handle(Lifecycle(HostEvent::Kind::Resume));
  EXPECT_FALSE(session->paused());
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
  EXPECT_EQ(audio, (std::vector<bool>{true, false}));
  EXPECT_EQ(saves, 1);
}

// NextStep takes an absolute time in seconds and returns the distance from the previous call,
// 100.025 - 100.0 = 0.025. A pause and resume drop that previous time, so 160.0 yields one fixed
// step instead of 59.975.
TEST_F(HostSessionTest, TheTimeAwayIsNotPlayed) {
  const double fixed = runtime().options().fixedStep;
  EXPECT_DOUBLE_EQ(session->NextStep(100.0), fixed);  // the first frame has no predecessor
  EXPECT_NEAR(session->NextStep(100.025), 0.025, 1e-9);
  session->Handle(Lifecycle(HostEvent::Kind::Pause));
  session->Handle(Lifecycle(HostEvent::Kind::Resume));
  EXPECT_DOUBLE_EQ(session->NextStep(160.0), fixed) << "a minute away is not one long step";
  EXPECT_NEAR(session->NextStep(160.016), 0.016, 1e-9);
}

TEST_F(HostSessionTest, PassesInputSizesAndQuitOn) {
  // The kind is left at its default, which is input.
  HostEvent down;
  down.input = InputEvent::Down(0, {10, 20});
  session->Handle(down);
  // No frame runs in this test, so the press is still waiting in the queue.
  EXPECT_EQ(events->queuedCount(), 1u);
  HostEvent resize = Lifecycle(HostEvent::Kind::Resize);
  resize.width = 720, resize.height = 1280;
  session->Handle(resize);
  EXPECT_EQ(Screen::width(), 720);
  EXPECT_EQ(Screen::height(), 1280);
  session->Handle(Lifecycle(HostEvent::Kind::Quit));
  EXPECT_TRUE(session->quitRequested());
  EXPECT_TRUE(Application::quitRequested());
}
