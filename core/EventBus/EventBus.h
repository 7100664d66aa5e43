// EventBus<TEvent>: the static, synchronous bus of one event type. Components add a
// listener when enabled and remove the same one when disabled — written as one
// EventSubscription<TEvent> member (EventSubscription.h) — and an emission calls every
// listener before it returns, from the most recently added to the first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/EventBus/EventBusLogging.h"
#include "core/EventBus/EventListener.h"
#include "core/Utility/FormattedName.h"
#include "core/Utility/ObjectSummary.h"
#include "platform/engine/Object.h"

namespace Talvo::Hestor::Common::EventBus {

// Every operation but GetListenerCount reads the config module's switches first, so each of
// them throws the config module's missing-instance exception before the bootstrap, changing
// nothing.
//
// The walk of an emission takes the entry at the current index of the live list, so:
// a listener may remove itself; one added during an emission waits for the next; a
// nested emission runs completely over the list as it is then. A removal during a walk
// leaves a hole where the entry was (it calls nothing), so the entries keep their places
// under every running walk: removing entries that were not called yet neither hands an
// already-called entry out again nor skips one, and the index never runs past the end.
// The holes close once no walk is running. A listener whose target is an engine object
// that has been destroyed without removing the listener is skipped.
//
// TEvent is a value record handed to every listener by const reference. For an event
// whose listeners write results back for the emitter, TEvent is a shared pointer to the
// object (EventBus<std::shared_ptr<AskLoadedAdCountEvent>>): every listener sees the one
// object.
namespace detail {

// The listener list of one bus and the walks running over it; EventBus<TEvent> hands it
// listeners without their type, and its name and event summary as functions that are
// only called when logging is on.
//
// Adding and removing take constant time: an index by listener finds the first equal
// entry, and a removed entry becomes a hole (the last entry is dropped at once when no
// walk runs). The holes are closed in one pass when they outnumber the listeners.
class BusCore {
 public:
  using NameFn = const std::string& (*)();
  using SummaryFn = std::string (*)(const void* event);

  // Inline, handing on the listener member by member: a listener built just before the
  // call then reaches the list from registers instead of being read back wider than it
  // was written (which waits for the writes to drain).
  BusCore(NameFn name, void (*resetForTests)(), SummaryFn summary)
      : name_(name), resetForTests_(resetForTests), summary_(summary) {}

  void Add(const ListenerCore& listener) {
    Entry& stored = Append(listener.invoke, listener.target, listener.ops,
                           listener.method.words[0], listener.method.words[1]);
    stored.listener.handle = listener.handle;
    stored.listener.run = listener.run;
    // The entry before is in the same list (the front stop at least).
    if ((&stored - 1)->listener.run == listener.run) runs_ = true;
  }
  void Remove(const ListenerCore& listener) {
    RemoveFirst(listener.target, listener.ops, listener.method.words[0], listener.method.words[1]);
  }
  // Inline: an emission to a few listeners costs little more than the calls themselves.
  void Emit(Platform::Object* sender, const void* event);
  int32_t Count() const { return live_; }
  void Clear();

 private:
  using Entry = StoredListener;
  // One distinct listener of the index: its hash, its first and last entry (-1: a free
  // slot).
  struct Slot {
    uint32_t hash = 0;
    int32_t first = -1;
    int32_t last = -1;
  };
  struct Probe {
    size_t slot;
    bool found;
  };

  // Adds an entry for the listener and returns it for the caller to set the target's
  // handle and the run function (few enough arguments to go in registers).
  Entry& Append(InvokeFn invoke, void* target, const ListenerOps* ops, uintptr_t method0,
                uintptr_t method1);
  void RemoveFirst(void* target, const ListenerOps* ops, uintptr_t method0, uintptr_t method1);
  Probe Find(const ListenerCore& listener, uint32_t hash) const;
  // Lists the entry at position in the index.
  void Link(int32_t position);
  void Unlink(size_t slot);
  void Reindex(size_t capacity);
  // With no walk running: drops the holes at the end, and closes all of them when they
  // outnumber the listeners.
  void Tidy() noexcept;

  // The walk of Emit once two entries next to each other have had the same run function:
  // each such run is one call (see RunFn). The same order and rules as the plain walk.
  void WalkRuns(Platform::Object* sender, const void* event);
  // The cold part of Emit, out of its way.
  void LogEmission(const void* event, bool arguments) const;

  NameFn name_;
  void (*resetForTests_)();
  SummaryFn summary_;
  // Empty, or a front stop (an entry that is never called, whose run function is null, so
  // that a walk and a run check the entry before without a bound) followed by the entries.
  std::vector<Entry> entries_;
  std::vector<Slot> index_;  // open addressing; a power of two long, at most half full
  int32_t live_ = 0;
  int32_t holes_ = 0;
  int32_t keys_ = 0;
  // kWalking while an emission runs, with kTidyAfterWalk once holes are to be closed at its end.
  static constexpr uint8_t kWalking = 1, kTidyAfterWalk = 2;
  uint8_t walk_ = 0;
  // Set once two entries next to each other have the same run function, cleared when the
  // list is emptied or closed up without such a pair.
  bool runs_ = false;
  bool resetListed_ = false;
};

inline void BusCore::Emit(Platform::Object* sender, const void* event) {
  const EventBusLogging logging = ReadEventBusLoggingInline();
  if (logging.emit) [[unlikely]]
    LogEmission(event, logging.arguments);
  const bool outermost = walk_ == 0;
  if (outermost) walk_ = kWalking;
  // The list does not shrink while a walk runs (removals and resets leave holes), so the
  // index stays inside it.
  if (runs_) {
    WalkRuns(sender, event);
  } else {
    for (ptrdiff_t index = static_cast<ptrdiff_t>(entries_.size()) - 1; index > 0; --index) {
      const ListenerCore& listener = entries_[static_cast<size_t>(index)].listener;
      try {
        // The call may add to the list and so move the entries; the listener reads what it
        // needs before it calls, and nothing reads the entry afterwards.
        listener.invoke(listener, sender, event);
      } catch (...) {
        LogListenerFailure();
      }
    }
  }
  // Nothing above throws out of the loop, so this is reached on every way out.
  if (outermost) {
    const bool tidy = walk_ & kTidyAfterWalk;
    walk_ = 0;
    if (tidy) [[unlikely]]
      Tidy();
  }
}

}  // namespace detail

template <class TEvent>
class EventBus {
  PLATFORM_TYPE_NAME(EventBus)

 public:
  EventBus() = delete;

  // Include EventBusConfigModule.h to use the switches.
  static EventBusConfigModule& Config() { return EventBusConfig(); }

  // "EventBus<LevelStartEvent>": the prefix of every line this bus logs.
  static const std::string& TypeName() {
    static const std::string name = Utility::FormattedName<EventBus>::Get();
    return name;
  }

  // Appends, also when an equal listener is already there. The bus keeps the target's
  // address and method until RemoveListener: a component adds in OnEnable and removes in
  // OnDisable; a destroyed engine object's listener is skipped, any other target must remove
  // its listeners before it is freed.
  static void AddListener(const EventListener<TEvent>& listener) { core_.Add(listener.core()); }

  // Removes the first equal entry from index 0 on, if any.
  static void RemoveListener(const EventListener<TEvent>& listener) {
    core_.Remove(listener.core());
  }

  // The same with the method named at compile time, which makes each call one call less:
  //   EventBus<GatePassedEvent>::AddListener<&ScoreBoard::OnGatePassed>(this);
  // Equal to the listener {this, &ScoreBoard::OnGatePassed}, so either form removes the other.
  template <auto Method, class C>
  static void AddListener(C* target) {
    AddListener(EventListener<TEvent>::template Of<Method>(target));
  }
  template <auto Method, class C>
  static void RemoveListener(C* target) {
    RemoveListener(EventListener<TEvent>::template Of<Method>(target));
  }

  // Calls the listeners newest first with the unchanged sender (which may be null) and
  // event. A listener's exception is logged as an error with its message alone, and the
  // walk goes on; nothing is rethrown.
  static void Emit(Platform::Object* sender, const TEvent& e) { core_.Emit(sender, &e); }

  static int32_t GetListenerCount() { return core_.Count(); }

  // Empties the listener list (tests only; a run never clears a bus).
  static void ResetForTests() { core_.Clear(); }

 private:
  static std::string Summary(const void* e) {
    return Utility::ObjectSummary::Of(*static_cast<const TEvent*>(e));
  }

  static inline detail::BusCore core_{&TypeName, &ResetForTests, &Summary};
};

}  // namespace Talvo::Hestor::Common::EventBus
