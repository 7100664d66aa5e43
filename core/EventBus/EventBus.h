// EventBus<TEvent>: the static, synchronous bus of one event type. Components add a
// listener when enabled and remove the same one when disabled — written as one
// EventSubscription<TEvent> member (EventSubscription.h) — and an emission calls every
// listener before it returns, from the most recently added to the first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "core/EventBus/EventBusLogging.h"
#include "core/EventBus/EventBusResets.h"
#include "core/EventBus/EventListener.h"
#include "core/Utility/FormattedName.h"
#include "core/Utility/NumberText.h"
#include "core/Utility/ObjectSummary.h"
#include "platform/app/Log.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Object.h"

namespace Talvo::Hestor::Common::EventBus {

// Every operation but GetListenerCount reads the config module's switches first, so each of
// them throws the config module's missing-instance exception before the bootstrap, changing
// nothing.
//
// The walk of an emission takes the entry at the current index of the live list, so:
// a listener may remove itself; one added during an emission waits for the next; a
// nested emission runs completely over the list as it is then. Where the plain index walk
// goes wrong, this one does not: a removal below the current index of a running walk moves
// that index down with the entries, so removing entries that were not called yet neither
// hands an already-called entry out again nor skips one, and the index never runs past
// the end. A listener whose target is an engine object that has been destroyed without
// removing the listener is skipped.
//
// TEvent is a value record handed to every listener by const reference. For an event
// whose listeners write results back for the emitter, TEvent is a shared pointer to the
// object (EventBus<std::shared_ptr<AskLoadedAdCountEvent>>): every listener sees the one
// object.
template <class TEvent>
class EventBus {
  HESTOR_FORMATTED_NAME(EventBus)

 public:
  EventBus() = delete;

  // Include EventBusConfigModule.h to use the switches.
  static EventBusConfigModule& Config() { return EventBusConfig(); }

  // "EventBus<LevelStartEvent>": the prefix of every line this bus logs.
  static const std::string& TypeName() {
    static const std::string name = Utility::FormattedName<EventBus>::Get();
    return name;
  }

  // Appends, also when an equal listener is already there.
  static void AddListener(const EventListener<TEvent>& listener) {
    if (ReadEventBusLogging().addListener) Platform::Log::Info(TypeName() + ": Adding listener");
    static const bool resetListed = (EventBusResets::Add(&ResetForTests), true);
    (void)resetListed;
    entries_.push_back(listener);
  }

  // Removes the first equal entry from index 0 on, if any.
  static void RemoveListener(const EventListener<TEvent>& listener) {
    if (ReadEventBusLogging().removeListener)
      Platform::Log::Info(TypeName() + ": Removing listener");
    // A plain search: every file that uses a bus compiles this, and <algorithm> is large.
    ptrdiff_t removed = 0;
    const ptrdiff_t count = static_cast<ptrdiff_t>(entries_.size());
    while (removed < count && !(entries_[removed] == listener)) ++removed;
    if (removed == count) return;
    entries_.erase(entries_.begin() + removed);
    for (Walk* walk = walks_; walk; walk = walk->outer) {
      if (removed < walk->index) --walk->index;
    }
  }

  // Calls the listeners newest first with the unchanged sender (which may be null) and
  // event. A listener's exception is logged as an error with its message alone, and the
  // walk goes on; nothing is rethrown.
  static void Emit(Platform::Object* sender, const TEvent& e) {
    const EventBusLogging logging = ReadEventBusLogging();
    if (logging.emit) LogEmission(logging, e);
    Walk walk{static_cast<ptrdiff_t>(entries_.size()) - 1, walks_};
    walks_ = &walk;
    struct Unlink {
      Walk& walk;
      ~Unlink() { walks_ = walk.outer; }
    } unlink{walk};
    for (; walk.index >= 0; --walk.index) {
      // Only a reset of the list (tests) can leave the index outside it.
      if (walk.index >= static_cast<ptrdiff_t>(entries_.size())) break;
      const EventListener<TEvent>& listener = entries_[static_cast<size_t>(walk.index)];
      if (!listener.IsTargetAlive()) continue;
      try {
        // The call may add to the list and so move the entries; the listener reads its
        // method before it calls, and nothing reads the entry afterwards.
        listener(sender, e);
      } catch (...) {
        Platform::Log::Error(Platform::ExceptionMessage(std::current_exception()));
      }
    }
  }

  static int32_t GetListenerCount() { return static_cast<int32_t>(entries_.size()); }

  // Empties the listener list (tests only; a run never clears a bus).
  static void ResetForTests() { entries_.clear(); }

 private:
  // The position of one running emission, newest first; removals keep it on its entry.
  struct Walk {
    ptrdiff_t index;
    Walk* outer;
  };

  static void LogEmission(const EventBusLogging& logging, const TEvent& e) {
    std::string text = TypeName();
    text += ": Emitting to ";
    text += Utility::NumberText::Integer(static_cast<int64_t>(entries_.size()));
    text += " listeners\n";
    if (logging.arguments) {
      text += Utility::ObjectSummary::Of(e);
      text += '\n';
    }
    Platform::Log::Info(text);
  }

  static inline std::vector<EventListener<TEvent>> entries_;
  static inline Walk* walks_ = nullptr;
};

}  // namespace Talvo::Hestor::Common::EventBus
