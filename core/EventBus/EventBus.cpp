// The listener list and emission walk every event bus shares.
#include "core/EventBus/EventBus.h"

#include <exception>

#include "core/EventBus/EventBusResets.h"
#include "core/Utility/NumberText.h"
#include "platform/app/Log.h"
#include "platform/engine/Errors.h"

namespace Talvo::Hestor::Common::EventBus::detail {

void BusCore::Add(const ListenerCore& listener, NameFn name, void (*resetForTests)()) {
  if (ReadEventBusLoggingInline().addListener) Platform::Log::Info(name() + ": Adding listener");
  if (!resetListed_) {
    EventBusResets::Add(resetForTests);
    resetListed_ = true;
  }
  entries_.push_back(listener);
}

void BusCore::Remove(const ListenerCore& listener, NameFn name) {
  if (ReadEventBusLoggingInline().removeListener) Platform::Log::Info(name() + ": Removing listener");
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

void BusCore::LogEmission(const void* event, NameFn name, SummaryFn summary,
                          bool arguments) const {
  std::string text = name();
  text += ": Emitting to ";
  text += Utility::NumberText::Integer(static_cast<int64_t>(entries_.size()));
  text += " listeners\n";
  if (arguments) {
    text += summary(event);
    text += '\n';
  }
  Platform::Log::Info(text);
}

void BusCore::LogFailure() {
  Platform::Log::Error(Platform::ExceptionMessage(std::current_exception()));
}

}  // namespace Talvo::Hestor::Common::EventBus::detail
