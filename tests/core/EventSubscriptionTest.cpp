// The enable-scoped event subscription: a component hears the bus exactly while it is
// enabled, a copy hears with its own method call, and a destroyed one is gone from the bus.
#include <gtest/gtest.h>

#include "core/EventBus/EventBusConfigModule.h"
#include "core/EventBus/EventBusResets.h"
#include "core/EventBus/EventSubscription.h"
#include "core/Events/LevelStartEvent.h"
#include "core/ModuleManagement/ModuleResets.h"
#include "platform/app/Math.h"
#include "platform/engine/Runtime.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;
using Talvo::Hestor::Common::LevelStartEvent;
using Talvo::Hestor::Common::EventBus::EventBus;
using Talvo::Hestor::Common::EventBus::EventBusConfigModule;
using Talvo::Hestor::Common::EventBus::EventBusResets;
using Talvo::Hestor::Common::EventBus::EventSubscription;
using Talvo::Hestor::Common::ModuleManagement::ModuleResets;

namespace {

using Bus = EventBus<LevelStartEvent>;

// The handler is passed to the subscription as a run-time value next to `this`. A copied component
// therefore has to end up calling the method on itself and not on the object it was copied from,
// which the test below checks by counting calls on both.
class ScoreBoard : public Component {
 public:
  int heard = 0;
  void OnLevelStart(Object*, const LevelStartEvent&) { ++heard; }
  EventSubscription<LevelStartEvent> levelStart{this, &ScoreBoard::OnLevelStart};
};

// The same with the method named in the type.
class BoundScoreBoard : public Component {
 public:
  int heard = 0;
  void OnLevelStart(Object*, const LevelStartEvent&) { ++heard; }
  // The handler is part of the member's type here, so OnLevelStart must be declared above this
  // line. In ScoreBoard it appears only in an initializer, where the whole class is already
  // visible.
  EventSubscription<LevelStartEvent, &BoundScoreBoard::OnLevelStart> levelStart{this};
};

class EventSubscriptionTest : public Testing::EngineTest {
 protected:
  void SetUp() override {
    ModuleResets::ResetAllForTests();
    EventBusResets::ResetAllForTests();
    LevelStartEvent::SetCurrentLevelProvider(nullptr);
    config.Bootstrap();
    config.SetLogEmit(false);
  }
  // The engine goes down first, while the bus and the modules are still in place for components
  // that are on their way out. The two resets then run in the reverse order of SetUp.
  void TearDown() override {
    EngineTest::TearDown();
    EventBusResets::ResetAllForTests();
    ModuleResets::ResetAllForTests();
  }
  // The handlers only count calls, so the null sender and the two numbers in the event play no
  // part in the results.
  void Emit() { Bus::Emit(nullptr, LevelStartEvent(1, 1)); }
  EventBusConfigModule config;
};

template <class T>
class EventSubscriptionFormTest : public EventSubscriptionTest {};
using SubscriptionForms = ::testing::Types<ScoreBoard, BoundScoreBoard>;
TYPED_TEST_SUITE(EventSubscriptionFormTest, SubscriptionForms);

TYPED_TEST(EventSubscriptionFormTest, ListensExactlyWhileEnabledAlsoInACopy) {
  using Board = TypeParam;
  // In a typed test the fixture is a dependent base class, so its Emit is found only through
  // `this->`. The lambda lets the body call it plainly.
  auto Emit = [this] { this->Emit(); };
  SceneObject& object = SceneObject::Create("Board");
  Board& board = object.AddComponent<Board>();
  Emit();
  EXPECT_EQ(board.heard, 1);
  board.SetEnabled(false);
  Emit();
  EXPECT_EQ(board.heard, 1);
  // A count of 0 shows that disabling takes the listener off the bus, and does not merely make it
  // ignore the event.
  EXPECT_EQ(Bus::GetListenerCount(), 0);
  board.SetEnabled(true);

  Board& copy = Instantiate(board, Vector3(0, 0, 0), Math::Identity());
  EXPECT_EQ(copy.heard, 1) << "fields are copied";
  Emit();
  EXPECT_EQ(board.heard, 2);
  // Both counters go from 1 to 2 with one event. Had the copy kept calling the board's method, the
  // board would stand at 3 and the copy at 1.
  EXPECT_EQ(copy.heard, 2) << "the copy listens with its own method call, once";

  // This time the object is switched off and the component's own enabled flag is not touched; the
  // board must fall silent all the same.
  object.SetActive(false);
  Emit();
  EXPECT_EQ(board.heard, 2);
  DestroyImmediate(&copy.sceneObject());
  // The inactive board is off the bus already, so destroying the copy has to remove the last
  // listener.
  EXPECT_EQ(Bus::GetListenerCount(), 0);
}

}  // namespace
