// The listener list and emission walk every event bus shares.
#include "core/EventBus/EventBus.h"

#include <exception>

#include "core/EventBus/EventBusResets.h"
#include "core/Utility/NumberText.h"
#include "platform/app/Log.h"
#include "platform/engine/Errors.h"

namespace Talvo::Hestor::Common::EventBus::detail {

void BusCore::Add(const ListenerCore& listener, NameFn name, void (*resetForTests)()) {
  if (ReadEventBusLogging().addListener) Platform::Log::Info(name() + ": Adding listener");
  if (!resetListed_) {
    EventBusResets::Add(resetForTests);
    resetListed_ = true;
  }
  entries_.push_back(listener);
}

void BusCore::Remove(const ListenerCore& listener, NameFn name) {
  if (ReadEventBusLogging().removeListener) Platform::Log::Info(name() + ": Removing listener");
  // The target is read once: the scan compares it first, and most entries differ there.
  const void* const target = listener.target;
  const ListenerCore* const entries = entries_.data();
  ptrdiff_t removed = 0;
  const ptrdiff_t count = static_cast<ptrdiff_t>(entries_.size());
  while (removed < count &&
         !(entries[removed].target == target && entries[removed] == listener))
    ++removed;
  if (removed == count) return;
  entries_.erase(entries_.begin() + removed);
  for (Walk* walk = walks_; walk; walk = walk->outer) {
    if (removed < walk->index) --walk->index;
  }
}

void BusCore::Emit(Platform::Object* sender, const void* event, NameFn name, SummaryFn summary) {
  const EventBusLogging logging = ReadEventBusLogging();
  if (logging.emit) {
    std::string text = name();
    text += ": Emitting to ";
    text += Utility::NumberText::Integer(static_cast<int64_t>(entries_.size()));
    text += " listeners\n";
    if (logging.arguments) {
      text += summary(event);
      text += '\n';
    }
    Platform::Log::Info(text);
  }
  Walk walk{static_cast<ptrdiff_t>(entries_.size()) - 1, walks_};
  walks_ = &walk;
  struct Unlink {
    Walk*& walks;
    Walk& walk;
    ~Unlink() { walks = walk.outer; }
  } unlink{walks_, walk};
  for (; walk.index >= 0; --walk.index) {
    // Only a reset of the list (tests) can leave the index outside it.
    if (walk.index >= static_cast<ptrdiff_t>(entries_.size())) break;
    const ListenerCore& listener = entries_[static_cast<size_t>(walk.index)];
    if (!listener.IsTargetAlive()) continue;
    try {
      // The call may add to the list and so move the entries; the listener reads its
      // method before it calls, and nothing reads the entry afterwards.
      listener.ops->invoke(listener.target, listener.method, sender, event);
    } catch (...) {
      Platform::Log::Error(Platform::ExceptionMessage(std::current_exception()));
    }
  }
}

}  // namespace Talvo::Hestor::Common::EventBus::detail
