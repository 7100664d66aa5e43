// The state machine: start-up, transitions in order, nested transitions, re-entry,
// enabling and disabling the machine, and broken configurations.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Core/HestorCommonException.h"
#include "core/StateMachine/StateMachine.h"
#include "tests/support/EngineFixture.h"

using Platform::LogLevel;
using Platform::SceneObject;
using Talvo::Hestor::Common::Core::HestorCommonException;
using Talvo::Hestor::StateMachine::State;
using Talvo::Hestor::StateMachine::StateMachine;

namespace {

// Writes "<label>.<what>" for its enable, disable, enter and exit, and what the
// machine's current state is inside the hooks.
class JournalState : public State {
 public:
  // While this is null, hooks run but write nothing, as with the foreign state that is created
  // without a journal.
  Testing::Journal* journal = nullptr;
  std::string label;
  // Each runs once, after the journal line of its hook, and may ask the machine for another
  // transition.
  std::function<void(JournalState&)> onEnter, onExit;

  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void OnEnter() override {
    Note("enter@" + CurrentLabel());
    // The action is taken out of the field before it is called. If it leads back into this same
    // state, the field is already empty, so it cannot call itself without end.
    if (auto action = std::exchange(onEnter, nullptr)) action(*this);
  }
  void OnExit() override {
    Note("exit@" + CurrentLabel());
    if (auto action = std::exchange(onExit, nullptr)) action(*this);
  }
  // Inside a state, the name StateMachine is the field, so the type is spelt in full.
  Talvo::Hestor::StateMachine::StateMachine& machine() { return *StateMachine; }

 private:
  std::string CurrentLabel() {
    // Gives "none" both when there is no current state and when it is of another type.
    auto* current = dynamic_cast<JournalState*>(StateMachine->CurrentState());
    return current ? current->label : "none";
  }
  void Note(const std::string& what) {
    if (journal) journal->push_back(label + "." + what);
  }
};

class StateMachineTest : public Testing::EngineTest {
 protected:
  // A machine on "Flow" whose states A, B, C sit on child objects; it comes alive at
  // the end, as a loaded scene does.
  void Build(int stateCount = 3) {
    SceneObject& flow = SceneObject::Create("Flow");
    // Kept inactive while it is put together, so the machine does not come alive before its list
    // is full and the states have their journal and label.
    flow.SetActive(false);
    machine = &flow.AddComponent<StateMachine>();
    for (int i = 0; i < stateCount; ++i) {
      std::string label(1, static_cast<char>('A' + i));
      auto& state = SceneObject::Create(label, &flow.transform()).AddComponent<JournalState>();
      state.journal = &journal;
      state.label = label;
      // Both lists are filled in the same order, so index i means the same state in each: 0 is A,
      // 1 is B and 2 is C.
      states.push_back(&state);
      machine->states.emplace_back(state);
    }
    flow.SetActive(true);
  }
  std::vector<bool> Enabled() const {
    std::vector<bool> out;
    for (auto* s : states) out.push_back(s->enabled());
    return out;
  }

  Testing::Journal journal;
  StateMachine* machine = nullptr;
  std::vector<JournalState*> states;
};

TEST_F(StateMachineTest, EntersTheFirstStateBeforeTheFirstFrameAndCyclesInOrder) {
  Build();
  EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, false})) << "set up disables every state";
  EXPECT_TRUE(journal.empty()) << "enabling before the first frame enters nothing";
  Frame();
  EXPECT_EQ(journal, (Testing::Journal{"A.enable", "A.enter@A"}));

  std::vector<State*> visited;
  // Three steps from A lead to B, C and back to A, so the index wraps from 2 to 0 and just the
  // first state is left enabled.
  for (int i = 0; i < 3; ++i) {
    machine->TransitionToNextState();
    visited.push_back(machine->CurrentState());
  }
  EXPECT_EQ(visited, (std::vector<State*>{states[1], states[2], states[0]}));
  EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, false}));
}

TEST_F(StateMachineTest, ExitDisablesFirstEnterEnablesFirstAndTheNewStateIsCurrentThroughout) {
  Build();
  Frame();
  journal.clear();
  // A notes its exit as "A.exit@B" because the machine already points to B when the old state is
  // told to leave.
  machine->TransitionAt(1);
  EXPECT_EQ(journal, (Testing::Journal{"A.disable", "A.exit@B", "B.enable", "B.enter@B"}));
}

TEST_F(StateMachineTest, TransitionsAskedForInsideHooksRunAtOnce) {
  Build();
  Frame();
  // B's enter hook moves on to C while the transition to B is still running. The nested transition
  // finishes first, and the outer one must not do anything afterwards that would bring B back.
  states[1]->onEnter = [](JournalState& s) { s.machine().TransitionToNextState(); };
  journal.clear();
  machine->TransitionToNextState();
  EXPECT_EQ(journal, (Testing::Journal{"A.disable", "A.exit@B", "B.enable", "B.enter@B",
                                       "B.disable", "B.exit@C", "C.enable", "C.enter@C"}));
  EXPECT_EQ(machine->CurrentState(), states[2]);
  EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, true}));
}

TEST_F(StateMachineTest, ReenteringTheCurrentStateExitsThenEntersIt) {
  Build();
  Frame();
  machine->TransitionAt(1);
  journal.clear();
  // B is already current, and asking for it again is not skipped: it goes through the full exit
  // and enter.
  machine->TransitionTo(states[1]);
  EXPECT_EQ(journal, (Testing::Journal{"B.disable", "B.exit@B", "B.enable", "B.enter@B"}));

  journal.clear();
  // Disabling the machine exits the current state but does not forget it, so enabling enters B
  // again and not the first state.
  machine->SetEnabled(false);
  machine->SetEnabled(true);
  EXPECT_EQ(journal, (Testing::Journal{"B.disable", "B.exit@B", "B.enable", "B.enter@B"}));
}

TEST_F(StateMachineTest, DisablingBeforeTheFirstFrameExitsTheFirstState) {
  Build();
  // A is already current here, though it has not been entered. There is no "A.disable" line
  // because the set-up disabled the state before, so exit comes alone.
  machine->SetEnabled(false);
  EXPECT_EQ(journal, (Testing::Journal{"A.exit@A"}));
}

TEST_F(StateMachineTest, TransitionToAForeignStateThrowsAndChangesNothing) {
  Build();
  Frame();
  // This state is on an object outside Flow and is missing from the machine's list, which is what
  // makes it foreign.
  auto& stranger = SceneObject::Create("Other").AddComponent<JournalState>();
  journal.clear();
  try {
    machine->TransitionTo(&stranger);
    ADD_FAILURE() << "no exception";
  } catch (const HestorCommonException& e) {
    EXPECT_STREQ(e.what(), "Given State does not exist in StateMachine!");
  }
  EXPECT_THROW(machine->TransitionTo(nullptr), HestorCommonException);
  // The check comes before any exit, so a refused transition leaves A current and no hook has run.
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(machine->CurrentState(), states[0]);
}

TEST_F(StateMachineTest, BrokenEntriesAreReportedAndSkippedNotFollowed) {
  SceneObject& flow = SceneObject::Create("Flow");
  flow.SetActive(false);
  machine = &flow.AddComponent<StateMachine>();
  auto& a = SceneObject::Create("A", &flow.transform()).AddComponent<JournalState>();
  a.journal = &journal;
  a.label = "A";
  // The second entry is an empty reference. It is reported under its index when the machine comes
  // alive, and A is set up all the same.
  machine->states = {Platform::Ref<State>(a), Platform::Ref<State>()};
  flow.SetActive(true);
  EXPECT_TRUE(log->Contains(
      LogLevel::Error, "Failed to set up state 1 on 'Flow': StateMachine.states[1] is not set."));
  // This frame enters A. The log and journal are then cleared so that the checks below see just
  // the two failed transitions.
  Frame();
  log->Clear();
  journal.clear();

  // Index 5 is beyond the two entries, and the failure leaves the current index at 0. The next
  // state is therefore still 1, which fails for its own reason, the empty reference.
  machine->TransitionAt(5);
  machine->TransitionToNextState();
  EXPECT_EQ(log->Messages(LogLevel::Error),
            (std::vector<std::string>{
                "Failed to enter state 5 on 'Flow': StateMachine.states has 2 entries.",
                "Failed to enter state 1 on 'Flow': StateMachine.states[1] is not set."}));
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(machine->CurrentState(), &a);
}

}  // namespace
