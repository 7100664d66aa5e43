// The event bus: newest-first order, duplicates and removal by equality, changes to the
// list during an emission, nested emissions, throwing listeners, the logging switches
// with their exact texts, the missing configuration, shared event objects, and listeners
// whose target is destroyed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Core/HestorCommonException.h"
#include "core/EventBus/EventBus.h"
#include "core/EventBus/EventBusConfigModule.h"
#include "core/EventBus/EventBusResets.h"
#include "core/Events/BonusClaimedEvent.h"
#include "core/Events/LevelStartEvent.h"
#include "core/ModuleManagement/ModuleResets.h"
#include "core/SplashScreen/Events/SplashScreenLifetimeEvent.h"
#include "core/Utility/Extensions.h"
#include "platform/app/Log.h"
#include "tests/support/EngineFixture.h"

using Platform::LogLevel;
using Platform::Object;
using Talvo::Hestor::Common::LevelStartEvent;
using Talvo::Hestor::Common::Core::HestorCommonException;
using Talvo::Hestor::Common::EventBus::EventBus;
using Talvo::Hestor::Common::EventBus::EventBusConfigModule;
using Talvo::Hestor::Common::EventBus::EventBusResets;
using Talvo::Hestor::Common::EventBus::EventListener;
using Talvo::Hestor::Common::ModuleManagement::ModuleResets;
using Talvo::Hestor::Common::Utility::Extensions;

namespace {

using Bus = EventBus<LevelStartEvent>;

// A listener target that notes "<name>" per call and then runs its action once.
struct Probe {
  explicit Probe(std::string n) : name(std::move(n)) {}
  std::string name;
  // Must be set before the first emission, because OnLevelStart uses it without a check. The
  // fixture does it for its four probes, and tests that create more do it themselves.
  Testing::Journal* journal = nullptr;
  std::function<void()> action;
  std::vector<LevelStartEvent> seen;
  Object* lastSender = nullptr;

  void OnLevelStart(Object* sender, const LevelStartEvent& e) {
    // Noted before the action runs, so the names that a nested emission adds come after this one,
    // and a probe that throws is still on record.
    journal->push_back(name);
    seen.push_back(e);
    lastSender = sender;
    // The action is taken out of the member before it is called. An action that emits again
    // reaches this probe a second time with nothing left to run, so the recursion ends.
    if (auto act = std::exchange(action, nullptr)) act();
  }
  // Builds a new value on each call; removal therefore depends on equality of target and method,
  // not on keeping the value that was added.
  EventListener<LevelStartEvent> Listener() { return {this, &Probe::OnLevelStart}; }
};

class EventBusTest : public Testing::EngineTest {
 protected:
  // The configuration is bootstrapped after the module reset, which would otherwise unregister it
  // again and make every bus operation throw. Emission logging is switched off so that it does not
  // mix with the messages a test looks for.
  void SetUp() override {
    ModuleResets::ResetAllForTests();
    EventBusResets::ResetAllForTests();
    LevelStartEvent::SetCurrentLevelProvider(nullptr);
    config.Bootstrap();
    config.SetLogEmit(false);
    for (Probe* p : {&a, &b, &c, &d}) p->journal = &journal;
  }
  // The buses are static and keep pointers to the probes, which die with the fixture, so their
  // lists are emptied here. The level provider is static as well and would otherwise carry over
  // into the next test.
  void TearDown() override {
    EventBusResets::ResetAllForTests();
    ModuleResets::ResetAllForTests();
    LevelStartEvent::SetCurrentLevelProvider(nullptr);
    EngineTest::TearDown();
  }
  // Adds in the order given, so an emission calls the probes in the reverse of it.
  void Add(std::initializer_list<Probe*> probes) {
    for (Probe* p : probes) Bus::AddListener(p->Listener());
  }
  // Clears the journal first, so the result holds this emission alone. Actions that emit again
  // call Bus::Emit directly; going through this helper would wipe the names noted so far.
  Testing::Journal Emit() {
    journal.clear();
    Bus::Emit(nullptr, LevelStartEvent(2, 7));
    return journal;
  }

  EventBusConfigModule config;
  Testing::Journal journal;
  Probe a{"A"}, b{"B"}, c{"C"}, d{"D"};
};

TEST_F(EventBusTest, NewestFirstDuplicatesAndRemovalByEquality) {
  Add({&a, &b});
  EXPECT_EQ(Emit(), (Testing::Journal{"B", "A"}));

  Add({&a});
  // The list is A, B, A from index 0 up, and the walk goes from the last entry down.
  EXPECT_EQ(Emit(), (Testing::Journal{"A", "B", "A"})) << "a duplicate is called twice";
  Bus::RemoveListener(a.Listener());  // a new value: found by target and method
  EXPECT_EQ(Bus::GetListenerCount(), 2);
  // Removing index 0 leaves B, A, which is called as A, B. Had the newest A gone instead, the list
  // would be A, B and the calls B, A.
  EXPECT_EQ(Emit(), (Testing::Journal{"A", "B"})) << "the first entry, from index 0, went";

  // This probe was never added, so the removal changes nothing and raises no error.
  Bus::RemoveListener(c.Listener());
  EXPECT_EQ(Bus::GetListenerCount(), 2);
  EXPECT_FALSE(a.Listener() == b.Listener());
}

TEST_F(EventBusTest, TheTwoListenerFormsAreEqualAndRemoveEachOther) {
  using Listener = EventListener<LevelStartEvent>;
  // One form fixes the method as a template argument, the other takes it as a value; both must
  // compare equal for the same target and method.
  EXPECT_TRUE(Listener::Of<&Probe::OnLevelStart>(&a) == a.Listener());
  EXPECT_FALSE(Listener::Of<&Probe::OnLevelStart>(&a) == b.Listener());

  Bus::AddListener<&Probe::OnLevelStart>(&a);
  Add({&b, &a});
  // The entries are a in the template form, b, then a in the value form.
  EXPECT_EQ(Emit(), (Testing::Journal{"A", "B", "A"}));
  Bus::RemoveListener(a.Listener());  // the first equal entry: the one added in the other form
  EXPECT_EQ(Emit(), (Testing::Journal{"A", "B"}));
  // Now the other way round: the remaining entry of a was added by value and is removed through
  // the template form.
  Bus::RemoveListener<&Probe::OnLevelStart>(&a);
  Bus::RemoveListener<&Probe::OnLevelStart>(&b);
  EXPECT_EQ(Bus::GetListenerCount(), 0);
  EXPECT_TRUE(Emit().empty());
}

// A method declared in a second base class (its subobject does not start where the
// target does), and a const one: both forms call the right object and are equal.
TEST_F(EventBusTest, BaseClassAndConstMethodsInBothForms) {
  // Comes first among the bases of Target, so Counter starts at a non-zero offset. A listener that
  // kept the address of the target unadjusted would increment the wrong memory.
  struct Padding {
    int64_t unused = 0;
  };
  struct Counter {
    int calls = 0;
    void On(Object*, const LevelStartEvent&) { ++calls; }
  };
  struct Target : Padding, Counter {
    // Mutable so that the const method can count its calls.
    mutable int constCalls = 0;
    void OnConst(Object*, const LevelStartEvent&) const { ++constCalls; }
  } target;
  using Listener = EventListener<LevelStartEvent>;
  // The extra parentheses keep the comma inside the braces from splitting the macro's argument.
  EXPECT_TRUE((Listener::Of<&Counter::On>(&target) == Listener{&target, &Counter::On}));
  EXPECT_TRUE((Listener::Of<&Target::OnConst>(&target) == Listener{&target, &Target::OnConst}));
  EXPECT_FALSE((Listener::Of<&Counter::On>(&target) == Listener{&target, &Target::OnConst}));

  Bus::AddListener<&Counter::On>(&target);
  Bus::AddListener({&target, &Counter::On});
  Bus::AddListener<&Target::OnConst>(&target);
  Emit();
  // One call for each form in which On was added.
  EXPECT_EQ(target.calls, 2);
  EXPECT_EQ(target.constCalls, 1);
  // The two entries for On are equal, so each removal takes one of them, whichever form it was
  // added in.
  Bus::RemoveListener({&target, &Counter::On});
  Bus::RemoveListener<&Counter::On>(&target);
  Bus::RemoveListener({&target, &Target::OnConst});
  EXPECT_EQ(Bus::GetListenerCount(), 0);
}

// Removal finds the first equal entry through an index and leaves holes that are closed
// later: checked against a plain list after every step of a long mixed sequence.
TEST_F(EventBusTest, ManyAddsAndRemovalsKeepTheOrderOfAPlainList) {
  // Held by pointer so that the probes keep their addresses while the vector grows; the listeners
  // store those addresses.
  std::vector<std::unique_ptr<Probe>> probes;
  for (int i = 0; i < 12; ++i) {
    probes.push_back(std::make_unique<Probe>(std::to_string(i)));
    probes.back()->journal = &journal;
  }
  std::vector<Probe*> expected;  // the list as the bus should hold it, first added first
  // A fixed seed gives the same sequence on every run, so a failing step can be reproduced.
  uint32_t seed = 7;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    // The low bits of a generator that wraps at a power of two repeat after short periods, so they
    // are shifted out before the remainder is taken.
    return (seed >> 8) % n;
  };
  for (int step = 0; step < 600; ++step) {
    Probe* p = probes[next(12)].get();
    // Mostly adds early, mostly removals late, so the list grows, shrinks and has holes.
    if (next(600) > static_cast<uint32_t>(step)) {
      // With a step s, an add is chosen when the draw from 0 to 599 is above s: almost always at
      // step 0, about half the time at step 300, and never at step 599.
      Bus::AddListener(p->Listener());
      expected.push_back(p);
    } else {
      // The probe may have no entry at the moment. The bus must then change nothing, just as the
      // erase on the plain list is skipped.
      Bus::RemoveListener<&Probe::OnLevelStart>(p);
      // Searching from the front takes the oldest of several equal entries, which is the one the
      // bus removes.
      auto first = std::find(expected.begin(), expected.end(), p);
      if (first != expected.end()) expected.erase(first);
    }
    // Emitting at every seventh step only lets several removals pile up between two walks. The
    // last 39 steps, 561 to 599, are each checked, while the list is shrinking fastest.
    if (step % 7 == 0 || step > 560) {
      Testing::Journal want;
      for (auto it = expected.rbegin(); it != expected.rend(); ++it) want.push_back((*it)->name);
      ASSERT_EQ(Emit(), want) << "step " << step;
    }
    // Compared after every step, with or without an emission, so the count must leave out holes
    // that are not closed yet.
    ASSERT_EQ(Bus::GetListenerCount(), static_cast<int32_t>(expected.size()));
  }
}

TEST_F(EventBusTest, ListenersGetTheUnchangedSenderAndEvent) {
  Add({&a, &b});
  // Any Object can be the sender; the configuration module is used because its address is at hand
  // to compare with.
  Bus::Emit(&config, LevelStartEvent(3, 11));
  for (Probe* p : {&a, &b}) {
    ASSERT_EQ(p->seen.size(), 1u);
    EXPECT_EQ(p->seen[0].LevelIndex, 3);
    EXPECT_EQ(p->seen[0].VirtualIndex, 11);
    EXPECT_EQ(p->lastSender, &config);
  }
}

TEST_F(EventBusTest, ChangesToTheListDuringAnEmission) {
  struct Case {
    const char* name;
    std::function<void()> arrange;  // adds listeners and sets actions
    // first is the journal of the emission during which the list changes, second that of the next
    // one. Actions run once, so the second shows the list as the change left it.
    Testing::Journal first, second;
  };
  const std::vector<Case> cases = {
      {"a listener removes itself",
       [this] {
         Add({&a, &b, &c});
         b.action = [this] { Bus::RemoveListener(b.Listener()); };
       },
       {"C", "B", "A"},
       {"C", "A"}},
      {"a listener adds one",
       [this] {
         Add({&a, &b});
         // The new entry goes to the end of the list, above the place the downward walk has
         // reached, so it is first called by the next emission.
         b.action = [this] { Bus::AddListener(d.Listener()); };
       },
       {"B", "A"},
       {"D", "B", "A"}},
      {"a listener removes one not called yet: nobody is called twice",
       [this] {
         Add({&a, &b, &c, &d});
         // With a plain erase the list a, b, c, d would become b, c, d. The walk, standing at
         // index 2 on c, would go on to index 1 and find c again.
         c.action = [this] { Bus::RemoveListener(a.Listener()); };
       },
       {"D", "C", "B"},
       {"D", "C", "B"}},
      {"a nested emission removes one below the outer walk: the outer walk keeps its place",
       [this] {
         Add({&a, &b, &c, &d});
         // The outer walk calls D and C, and the nested one then calls D, C and B. That B removes
         // a, so the nested walk ends there, and the outer one resumes with its own B and finds a
         // gone as well.
         c.action = [] { Bus::Emit(nullptr, LevelStartEvent(0, 0)); };
         b.action = [this] { Bus::RemoveListener(a.Listener()); };
       },
       {"D", "C", "D", "C", "B", "B"},
       {"D", "C", "B"}},
      {"the running listener removes itself and one not called yet, then adds two: only the "
       "rest of the old list is called",
       [this] {
         Add({&a, &b, &c});
         // The list a, b, c becomes a, d, b. The entry of b that this emission had still to reach
         // is gone, and the new one belongs to the next emission, so only A follows.
         c.action = [this] {
           Bus::RemoveListener(b.Listener());
           Bus::RemoveListener(c.Listener());
           Add({&d, &b});
         };
       },
       {"C", "A"},
       {"B", "D", "A"}},
      {"the newest removes all the others: the walk ends inside the list",
       [this] {
         Add({&a, &b, &c, &d});
         // Only one entry is left of four, so a walk going on at index 2 would read past the end
         // of a list that had been shortened in place.
         d.action = [this] {
           for (Probe* p : {&a, &b, &c}) Bus::RemoveListener(p->Listener());
         };
       },
       {"D"},
       {"D"}},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    // The cases share the fixture's probes, so the entries of the previous case have to go first.
    Bus::ResetForTests();
    testCase.arrange();
    EXPECT_EQ(Emit(), testCase.first);
    EXPECT_EQ(Emit(), testCase.second);
  }
}

// A component that notes its name per call and then runs its action once, by either of
// two methods with the same body.
class RunProbe : public Platform::Component {
 public:
  std::string name;
  Testing::Journal* journal = nullptr;
  std::function<void()> action;
  void OnLevelStart(Object*, const LevelStartEvent&) { Note(); }
  // Differs from the method above in its identity alone, so that neighbouring entries can be given
  // different methods while the journal stays the same.
  void OnLevelStartToo(Object*, const LevelStartEvent&) { Note(); }

 private:
  void Note() {
    journal->push_back(name);
    // Emptied before the call for the same reason as in Probe: a nested emission must not run the
    // action again.
    if (auto act = std::exchange(action, nullptr)) act();
  }
};

// Entries next to each other with the same method are called as one run; changes to the
// list made from inside such a run give what the walk gives one listener at a time (the
// same cases with the methods alternating, so that no two neighbours share one).
TEST_F(EventBusTest, ChangesToTheListDuringARunOfTheSameMethod) {
  // Adds and removes by index. When the methods alternate, even indices use one and odd indices
  // the other; Add and Remove must share that rule, or a removal would find no equal entry.
  struct Probes {
    RunProbe* p[4];
    bool oneMethod;
    void Add(int i) const {
      if (oneMethod || i % 2 == 0)
        Bus::AddListener<&RunProbe::OnLevelStart>(p[i]);
      else
        Bus::AddListener<&RunProbe::OnLevelStartToo>(p[i]);
    }
    void Remove(int i) const {
      if (oneMethod || i % 2 == 0)
        Bus::RemoveListener<&RunProbe::OnLevelStart>(p[i]);
      else
        Bus::RemoveListener<&RunProbe::OnLevelStartToo>(p[i]);
    }
    void Add(std::initializer_list<int> list) const {
      for (int i : list) Add(i);
    }
  };
  // Indices into p, in step with the names that the loop below makes from 'A' + i.
  constexpr int A = 0, B = 1, C = 2, D = 3;
  struct Case {
    const char* name;
    std::function<void(const Probes&)> arrange;
    Testing::Journal first, second;
    // The number of errors logged by both emissions together.
    size_t errors = 0;
  };
  const std::vector<Case> cases = {
      {"a listener removes a later one of its run",
       [](const Probes& x) {
         x.Add({A, B, C, D});
         // The lambda copies x, which holds just pointers and a flag, so the action still works on
         // the same four components.
         x.p[C]->action = [x] { x.Remove(A); };
       },
       {"D", "C", "B"},
       {"D", "C", "B"}},
      {"a listener removes the next two",
       [](const Probes& x) {
         x.Add({A, B, C, D});
         x.p[C]->action = [x] {
           x.Remove(B);
           x.Remove(A);
         };
       },
       {"D", "C"},
       {"D", "C"}},
      {"a listener removes itself",
       [](const Probes& x) {
         x.Add({A, B, C});
         x.p[B]->action = [x] { x.Remove(B); };
       },
       {"C", "B", "A"},
       {"C", "A"}},
      {"a listener adds one of the same method",
       [](const Probes& x) {
         x.Add({A, B, C});
         x.p[B]->action = [x] { x.Add(D); };
       },
       {"C", "B", "A"},
       {"D", "C", "B", "A"}},
      {"a listener removes itself and the next, then adds both back",
       [](const Probes& x) {
         x.Add({A, B, C});
         // The list A, B, C becomes A, D, B: this emission goes on to A alone, and the next one
         // calls B, D, A.
         x.p[C]->action = [x] {
           x.Remove(B);
           x.Remove(C);
           x.Add({D, B});
         };
       },
       {"C", "A"},
       {"B", "D", "A"}},
      {"a listener resets the bus",
       [](const Probes& x) {
         x.Add({A, B, C, D});
         // The list is emptied under the running walk, which must stop after C although A and B
         // were still to come.
         x.p[C]->action = [] { Bus::ResetForTests(); };
       },
       {"D", "C"},
       {}},
      {"a target in the middle was destroyed",
       [this](const Probes& x) {
         x.Add({A, B, C});
         // Destroyed before the first emission, and the frame releases its memory. The entry is
         // still in the list, so the bus has to recognise it as dead without reading the
         // component.
         Platform::Destroy(x.p[B]->sceneObject());
         Frame();
       },
       {"C", "A"},
       {"C", "A"}},
      {"a listener in the middle throws",
       [](const Probes& x) {
         x.Add({A, B, C});
         // Thrown in the first emission only, since the action runs once. A is still called after
         // it, and one error is logged in total.
         x.p[B]->action = [] { throw std::runtime_error("boom"); };
       },
       {"C", "B", "A"},
       {"C", "B", "A"},
       1},
      {"a listener in the middle emits again",
       [](const Probes& x) {
         x.Add({A, B, C});
         // The outer walk calls C and B, the nested one calls C, B and A, and then the outer one
         // finishes with A.
         x.p[B]->action = [] { Bus::Emit(nullptr, LevelStartEvent(0, 0)); };
       },
       {"C", "B", "C", "B", "A", "A"},
       {"C", "B", "A"}},
  };
  // The expected journals are the same in both modes, so calling neighbours as one run may not
  // differ visibly from calling them one by one.
  for (bool oneMethod : {true, false}) {
    for (const Case& testCase : cases) {
      SCOPED_TRACE(std::string(testCase.name) + (oneMethod ? ", one method" : ", alternating"));
      Bus::ResetForTests();
      Probes probes{{}, oneMethod};
      for (int i = 0; i < 4; ++i) {
        const std::string name(1, static_cast<char>('A' + i));
        // New components for each case, because one of the cases destroys its own and others may
        // leave an action unused.
        RunProbe& probe = Platform::SceneObject::Create(name).AddComponent<RunProbe>();
        probe.name = name;
        probe.journal = &journal;
        probes.p[i] = &probe;
      }
      testCase.arrange(probes);
      // The log keeps growing over the cases, so the errors are counted as a difference.
      const size_t errorsBefore = log->Messages(LogLevel::Error).size();
      EXPECT_EQ(Emit(), testCase.first);
      EXPECT_EQ(Emit(), testCase.second);
      EXPECT_EQ(log->Messages(LogLevel::Error).size() - errorsBefore, testCase.errors);
    }
  }
}

TEST_F(EventBusTest, ANestedEmissionRunsCompletelyBeforeTheOuterWalkGoesOn) {
  Add({&a, &b, &c});
  Testing::Journal other;
  struct Bonus {
    Testing::Journal* journal;
    void On(Object*, const Talvo::Hestor::Common::BonusClaimedEvent& e) {
      journal->push_back("bonus " + std::to_string(e.LevelIndex));
    }
  } bonus{&journal};
  // Each event type has a bus with its own list, so this listener is reached only by the bonus
  // emission.
  EventBus<Talvo::Hestor::Common::BonusClaimedEvent>::AddListener({&bonus, &Bonus::On});
  b.action = [] {
    Bus::Emit(nullptr, LevelStartEvent(0, 0));
    EventBus<Talvo::Hestor::Common::BonusClaimedEvent>::Emit(
        nullptr, Talvo::Hestor::Common::BonusClaimedEvent(4));
  };
  // The outer walk calls C and B. The nested emission then runs through C, B and A, the bonus
  // listener follows, and only after that does the outer walk reach its own A.
  EXPECT_EQ(Emit(), (Testing::Journal{"C", "B", "C", "B", "A", "bonus 4", "A"}));
}

TEST_F(EventBusTest, AThrowingListenerIsLoggedByItsMessageAndTheWalkGoesOn) {
  Add({&a, &b, &c});
  b.action = [] { throw std::runtime_error("boom"); };
  // The exception must not leave Emit either, so the journal is compared inside the check for
  // exceptions.
  EXPECT_NO_THROW(EXPECT_EQ(Emit(), (Testing::Journal{"C", "B", "A"})));
  EXPECT_EQ(log->Messages(LogLevel::Error), std::vector<std::string>{"boom"});
}

TEST_F(EventBusTest, ALogThatFailsOnAListenersErrorDoesNotStopTheWalk) {
  struct FailingSink final : Platform::LogSink {
    // Throws for errors only, so it strikes exactly when the bus reports the exception of a
    // listener. The walk must therefore survive a second failure inside its own error handling.
    void Write(LogLevel level, std::string_view) override {
      if (level == LogLevel::Error) throw std::runtime_error("disk full");
    }
  };
  auto sink = std::make_shared<FailingSink>();
  Platform::Log::AddSink(sink);
  Add({&a, &b, &c});
  b.action = [] { throw std::runtime_error("boom"); };
  EXPECT_NO_THROW(EXPECT_EQ(Emit(), (Testing::Journal{"C", "B", "A"})));
  // The sink would otherwise stay registered and make error messages throw in later tests.
  Platform::Log::RemoveSink(sink.get());
}

TEST_F(EventBusTest, LogSwitchesAndTheirExactTexts) {
  // 4 and 9 differ from the 2 and 7 that Emit sends, so a mix-up of the current level and the
  // event's own fields would show in the text.
  LevelStartEvent::SetCurrentLevelProvider([] { return LevelStartEvent(4, 9); });
  const std::string emitting2 = "EventBus<LevelStartEvent>: Emitting to 2 listeners\n";
  const std::string summary =
      "CurrentLevel: LevelStartEvent { LevelIndex = 4, VirtualIndex = 9 }\n"
      "LevelIndex: 2\n"
      "VirtualIndex: 7\n";
  struct Case {
    bool emit, arguments, add, remove;
    std::vector<std::string> messages;
  };
  // The flags are in the order emit, arguments, add, remove. The second row shows that the
  // arguments switch alone logs nothing; it only extends the emission message.
  const std::vector<Case> cases = {
      {false, false, false, false, {}},
      {false, true, false, false, {}},
      {true, false, false, false, {emitting2}},
      {true, true, false, false, {emitting2 + summary + "\n"}},
      {false,
       false,
       true,
       false,
       {"EventBus<LevelStartEvent>: Adding listener",
        "EventBus<LevelStartEvent>: Adding listener"}},
      {false,
       false,
       false,
       true,
       {"EventBus<LevelStartEvent>: Removing listener",
        "EventBus<LevelStartEvent>: Removing listener"}},
  };
  for (const Case& testCase : cases) {
    Bus::ResetForTests();
    // Cleared before the switches are set, so each row is compared with its own messages only.
    log->Clear();
    config.SetLogEmit(testCase.emit);
    config.SetLogArguments(testCase.arguments);
    config.SetLogAddListener(testCase.add);
    config.SetLogRemoveListener(testCase.remove);
    // Two adds here and two removals below give the pairs of identical messages in the last two
    // rows.
    Add({&a, &b});
    Emit();
    Bus::RemoveListener(a.Listener());
    Bus::RemoveListener(a.Listener());  // logged although nothing is removed
    EXPECT_EQ(log->Messages(LogLevel::Info), testCase.messages)
        << testCase.emit << testCase.arguments << testCase.add << testCase.remove;
  }

  log->Clear();
  Bus::ResetForTests();
  config.SetLogEmit(true);
  config.SetLogArguments(false);
  // An emission to an empty list is still logged, with a count of 0.
  EXPECT_TRUE(Emit().empty());
  EXPECT_EQ(log->Messages(LogLevel::Info),
            std::vector<std::string>{"EventBus<LevelStartEvent>: Emitting to 0 listeners\n"});
}

TEST_F(EventBusTest, ASummaryPropertyThatCannotBeReadDoesNotStopTheEmission) {
  // SetUp left no level provider installed, so reading CurrentLevel fails. The reason is written
  // in place of the value, the properties after it still appear, and the listener is still called.
  config.SetLogEmit(true);
  config.SetLogArguments(true);
  Add({&a});
  EXPECT_EQ(Emit(), Testing::Journal{"A"});
  EXPECT_EQ(
      log->Messages(LogLevel::Info),
      std::vector<std::string>{
          "EventBus<LevelStartEvent>: Emitting to 1 listeners\n"
          "CurrentLevel: (unavailable: Failed to read 'LevelStartEvent.CurrentLevel': no level "
          "loader is installed. The level system installs one when its LevelServiceLocator is "
          "bootstrapped.)\n"
          "LevelIndex: 2\nVirtualIndex: 7\n\n"});
}

TEST_F(EventBusTest, EveryOperationThrowsWithoutTheConfigModuleAndChangesNothing) {
  // Has to come before the reset, since adding a listener needs the module too.
  Add({&a});
  ModuleResets::ResetAllForTests();
  const std::string missing =
      "No instances of EventBusConfigModule is registered! Make sure you have an instance "
      "registered on the ModuleRegistry.";
  const std::vector<std::function<void()>> operations = {
      [&] { Bus::AddListener(b.Listener()); },
      [&] { Bus::RemoveListener(a.Listener()); },
      [&] { Bus::Emit(nullptr, LevelStartEvent(1, 1)); },
  };
  for (const auto& operation : operations) {
    // Only this exception type is caught; another one would leave the loop and fail the test.
    try {
      operation();
      ADD_FAILURE() << "no exception";
    } catch (const HestorCommonException& e) {
      EXPECT_EQ(std::string(e.what()), missing);
    }
  }
  // The list still has its one entry, so neither the refused add nor the refused removal touched
  // it, and the count itself can be read without the module.
  EXPECT_EQ(Bus::GetListenerCount(), 1);
  EXPECT_TRUE(journal.empty());
}

// A stand-in for an event whose listeners write a result into the one shared object.
struct AskCount {
  PLATFORM_TYPE_NAME(AskCount)
  int32_t LoadedAdCount = 0;
  void Reflect(Platform::Visitor& v) { v.Field("LoadedAdCount", LoadedAdCount); }
};

TEST_F(EventBusTest, ListenersOfASharedEventObjectWriteIntoTheSameObject) {
  using AskBus = EventBus<std::shared_ptr<AskCount>>;
  struct Provider {
    int32_t loaded;
    // The reference to the pointer is const but the object behind it is not, so a listener can add
    // its share: 2 + 3 = 5.
    void On(Object*, const std::shared_ptr<AskCount>& e) { e->LoadedAdCount += loaded; }
  } interstitials{2}, rewarded{3};
  AskBus::AddListener({&interstitials, &Provider::On});
  AskBus::AddListener({&rewarded, &Provider::On});
  config.SetLogEmit(true);
  config.SetLogArguments(true);

  auto ask = std::make_shared<AskCount>();
  AskBus::Emit(nullptr, ask);
  EXPECT_EQ(ask->LoadedAdCount, 5);
  // The count reads 0 because the summary is written before the first listener runs. The bus is
  // named after the pointed-to type, without the pointer.
  EXPECT_EQ(log->Messages(LogLevel::Info),
            std::vector<std::string>{
                "EventBus<AskCount>: Emitting to 2 listeners\nLoadedAdCount: 0\n\n"});
}

class Subscriber : public Platform::Component {
 public:
  int calls = 0;
  void OnLevelStart(Object*, const LevelStartEvent&) { ++calls; }
};

TEST_F(EventBusTest, AListenerWhoseComponentWasDestroyedIsNeverCalled) {
  auto& kept = Platform::SceneObject::Create("kept").AddComponent<Subscriber>();
  auto& gone = Platform::SceneObject::Create("gone").AddComponent<Subscriber>();
  Bus::AddListener({&kept, &Subscriber::OnLevelStart});
  Bus::AddListener({&gone, &Subscriber::OnLevelStart});
  // A second entry for the same target in the other form, so both kinds of entry have to notice
  // the destruction.
  Bus::AddListener<&Subscriber::OnLevelStart>(&gone);
  Platform::Destroy(gone.sceneObject());
  Frame();  // its memory is released at the end of the frame
  Bus::Emit(nullptr, LevelStartEvent(0, 0));
  // Only the surviving component is read; after the frame the reference to the other no longer
  // points to a live object.
  EXPECT_EQ(kept.calls, 1);
}

TEST_F(EventBusTest, NamesAndSummaries) {
  using Talvo::Hestor::Common::SplashScreen::SplashScreenLifetimeStage;
  using Talvo::Hestor::Common::SplashScreen::Events::SplashScreenLifetimeEvent;
  EXPECT_EQ(Bus::TypeName(), "EventBus<LevelStartEvent>");
  EXPECT_EQ(EventBus<SplashScreenLifetimeEvent>::TypeName(), "EventBus<SplashScreenLifetimeEvent>");
  // std::type_identity passes a type without building a value of it, and the vector is then named
  // as a List.
  EXPECT_EQ(Extensions::GetFormattedName(
                std::type_identity<std::vector<EventListener<LevelStartEvent>>>{}),
            "List<EventListener<LevelStartEvent>>");
  EXPECT_EQ(Extensions::ToObjectSummaryString(
                SplashScreenLifetimeEvent(SplashScreenLifetimeStage::AfterFadeIn)),
            "LifetimeStage: AfterFadeIn\n");

  // One field for each kind of value whose text is checked: string, list, vector, nested object
  // and reference.
  struct Record {
    std::string label = "x";
    std::vector<int32_t> counts{1, 2};
    Platform::Vector3 at{1, 0.5f, -2};
    AskCount nested;
    Platform::Ref<Platform::SceneObject> owner;
    void Reflect(Platform::Visitor& v) {
      v.Field("label", label);
      v.Field("counts", counts);
      v.Field("at", at);
      v.Field("nested", nested);
      v.Field("owner", owner);
    }
  };
  Record record;
  // Top-level fields take a line each, a nested object goes on one line in braces with its type
  // name, and the coordinates get two decimals.
  EXPECT_EQ(Extensions::ToObjectSummaryString(record),
            "label: x\ncounts: [1, 2]\nat: (1.00, 0.50, -2.00)\n"
            "nested: AskCount { LoadedAdCount = 0 }\nowner: null\n");
  record.owner = &Platform::SceneObject::Create("Vehicle");
  // Only the line of the owner has changed, so it is searched for instead of comparing the whole
  // text again.
  EXPECT_NE(Extensions::ToObjectSummaryString(record).find("owner: Vehicle (SceneObject)\n"),
            std::string::npos);
}

}  // namespace
