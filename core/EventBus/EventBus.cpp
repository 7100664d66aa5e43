// The listener list and emission walk every event bus shares.
#include "core/EventBus/EventBus.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "core/EventBus/EventBusResets.h"
#include "core/Utility/NumberText.h"
#include "platform/app/Log.h"
#include "platform/engine/Errors.h"

namespace Talvo::Hestor::Common::EventBus::detail {

namespace {

// Equal listeners hash alike: the method's first word is its code address or vtable
// offset, the same in two equal member pointers.
uint32_t HashOf(const ListenerCore& listener) {
  const uint64_t target = reinterpret_cast<uintptr_t>(listener.target);
  const uint64_t method = listener.method.words[0];
  const uint64_t ops = reinterpret_cast<uintptr_t>(listener.ops);
  // The two rotations shift the words against each other, so that similar addresses do not simply
  // cancel in the XOR.
  const uint64_t mixed = target ^ (method << 21 | method >> 43) ^ (ops << 42 | ops >> 22);
  return static_cast<uint32_t>((mixed * 0x9E3779B97F4A7C15ull) >> 32);
}

}  // namespace

// Linear probing; it ends because the index, once allocated, keeps free slots. On a miss the
// result names the free slot where Link puts the key, except for an empty index, whose slot 0 does
// not exist.
inline BusCore::Probe BusCore::Find(const ListenerCore& listener, uint32_t hash) const {
  if (index_.empty()) return {0, false};
  const size_t mask = index_.size() - 1;
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const Slot& probe = index_[slot];
    if (probe.first < 0) return {slot, false};
    if (probe.hash == hash && entries_[static_cast<size_t>(probe.first)].listener == listener)
      return {slot, true};
  }
}

// Equal listeners share one slot and form a chain from oldest to newest: with equal entries at 1
// and 4, the slot holds first 1 and last 4, and entry 1 points to 4. Positions must therefore be
// linked in ascending order.
inline void BusCore::Link(int32_t position) {
  Entry& entry = entries_[static_cast<size_t>(position)];
  entry.nextEqual = -1;
  const uint32_t hash = HashOf(entry.listener);
  const Probe probe = Find(entry.listener, hash);
  Slot& slot = index_[probe.slot];
  if (probe.found) {
    entries_[static_cast<size_t>(slot.last)].nextEqual = position;
    slot.last = position;
  } else {
    slot = {hash, position, position};
    ++keys_;
  }
}

inline void BusCore::Unlink(size_t hole) {
  // Backward-shift deletion: every later slot of the probe run that may fill the hole moves
  // into it, so that no run is cut short.
  const size_t mask = index_.size() - 1;
  for (size_t slot = (hole + 1) & mask; index_[slot].first >= 0; slot = (slot + 1) & mask) {
    const size_t home = index_[slot].hash & mask;
    // An entry stays if its home lies after the hole, up to its own slot, counted around the end.
    // With 16 slots, hole 14 and slot 1, home 15 or 0 stays, while home 14 moves into the hole.
    const bool staysAfterHole =
        hole <= slot ? (hole < home && home <= slot) : (hole < home || home <= slot);
    if (staysAfterHole) continue;
    index_[hole] = index_[slot];
    hole = slot;
  }
  index_[hole] = Slot{};
  --keys_;
}

// Rebuilds slots and chains from the entries alone, so it also repairs positions that closing up
// has changed. The capacity must be a power of two, since probing masks with it.
void BusCore::Reindex(size_t capacity) {
  index_.assign(capacity, Slot{});
  keys_ = 0;
  for (size_t position = 1; position < entries_.size(); ++position) {
    if (!entries_[position].removed) Link(static_cast<int32_t>(position));
  }
}

void BusCore::Tidy() noexcept {
  while (!entries_.empty() && entries_.back().removed) {
    entries_.pop_back();
    --holes_;
  }
  // With 3 listeners, 3 holes are left alone and a fourth triggers the full pass, which spreads
  // its cost over the removals. Returning here may leave runs_ set without a pair, which WalkRuns
  // handles.
  if (holes_ <= live_) return;
  size_t kept = 0;
  for (const Entry& entry : entries_) {
    if (!entry.removed) entries_[kept++] = entry;
  }
  entries_.erase(entries_.begin() + static_cast<ptrdiff_t>(kept), entries_.end());
  holes_ = 0;
  runs_ = false;
  for (size_t position = 2; position < entries_.size(); ++position) {
    if (entries_[position].listener.run == entries_[position - 1].listener.run) runs_ = true;
  }
  // The same length: no allocation.
  Reindex(index_.size());
}

BusCore::Entry& BusCore::Append(InvokeFn invoke, void* target, const ListenerOps* ops,
                                uintptr_t method0, uintptr_t method1) {
  if (ReadEventBusLoggingInline().addListener) Platform::Log::Info(name_() + ": Adding listener");
  if (!resetListed_) {
    EventBusResets::Add(resetForTests_);
    resetListed_ = true;
  }
  if (entries_.empty()) {
    entries_.reserve(4);
    entries_.emplace_back();  // the front stop
  }
  const size_t position = entries_.size();
  ListenerCore& listener = entries_.emplace_back().listener;
  listener.invoke = invoke;
  listener.target = target;
  listener.ops = ops;
  listener.method.words[0] = method0;
  listener.method.words[1] = method1;
  ++live_;
  // Counts the new listener as a new key: 8 keys in 16 slots give 18 > 16, so the index doubles.
  // Reindex already links the new entry; linking it again would chain it to itself.
  if (static_cast<size_t>(keys_ + 1) * 2 > index_.size())
    Reindex(std::max<size_t>(16, index_.size() * 2));
  else
    Link(static_cast<int32_t>(position));
  return entries_[position];
}

void BusCore::RemoveFirst(void* target, const ListenerOps* ops, uintptr_t method0,
                          uintptr_t method1) {
  if (ReadEventBusLoggingInline().removeListener)
    Platform::Log::Info(name_() + ": Removing listener");
  ListenerCore listener;
  listener.target = target;
  listener.ops = ops;
  listener.method.words[0] = method0;
  listener.method.words[1] = method1;
  const Probe probe = Find(listener, HashOf(listener));
  if (!probe.found) return;
  Slot& slot = index_[probe.slot];
  // The oldest equal entry goes first. If it has a successor the slot just moves on to it, and its
  // last position stays valid.
  Entry& entry = entries_[static_cast<size_t>(slot.first)];
  if (entry.nextEqual >= 0)
    slot.first = entry.nextEqual;
  else
    Unlink(probe.slot);
  // A walk that reaches the hole calls nothing.
  entry.listener.invoke = &InvokeNothing;
  entry.listener.run = &RunNothing;
  entry.removed = true;
  --live_;
  ++holes_;
  // During a walk positions must not shift, so closing up is only requested, and only once holes
  // outnumber listeners; fewer holes stay until a later tidy.
  if (walk_ == 0)
    Tidy();
  else if (holes_ > live_)
    walk_ |= kTidyAfterWalk;
}

void BusCore::Clear() {
  if (walk_ != 0) {
    walk_ |= kTidyAfterWalk;
    // A running walk goes on over holes; the end of the walk drops them.
    for (size_t position = 1; position < entries_.size(); ++position) {
      Entry& entry = entries_[position];
      entry.listener.invoke = &InvokeNothing;
      entry.listener.run = &RunNothing;
      entry.removed = true;
    }
    // Every entry but the front stop is now a hole: 5 entries give 4.
    holes_ = static_cast<int32_t>(entries_.size()) - 1;
  } else {
    // This drops the front stop too; the next Append puts it back.
    entries_.clear();
    holes_ = 0;
    runs_ = false;
  }
  // Keeps the index at its size, so the next additions need not grow it again.
  index_.assign(index_.size(), Slot{});
  live_ = 0;
  keys_ = 0;
}

void BusCore::WalkRuns(Platform::Object* sender, const void* event) {
  // The position is kept as an index, not an iterator, because a listener may add entries and move
  // the storage. If entries 5, 4 and 3 form a run, the run returns 3 and the loop continues at 2.
  for (ptrdiff_t index = static_cast<ptrdiff_t>(entries_.size()) - 1; index > 0; --index) {
    const ListenerCore& listener = entries_[static_cast<size_t>(index)].listener;
    try {
      // As in Emit; where the entry before has the same run function, the run calls both
      // and those before them that still have it, and hands back the last index it called.
      if (entries_[static_cast<size_t>(index - 1)].listener.run == listener.run)
        index = listener.run(entries_, index, sender, event);
      else
        listener.invoke(listener, sender, event);
    } catch (...) {
      LogListenerFailure();
    }
  }
}

// Emit calls this before marking its walk, so an exception from the summary leaves no walk
// recorded as running.
void BusCore::LogEmission(const void* event, bool arguments) const {
  std::string text = name_();
  text += ": Emitting to ";
  text += Utility::NumberText::Integer(static_cast<int64_t>(live_));
  text += " listeners\n";
  if (arguments) {
    text += summary_(event);
    text += '\n';
  }
  Platform::Log::Info(text);
}

// Must be called from within a catch block, where the current exception is set. A failure while
// logging is swallowed, since leaving a noexcept function by exception would terminate the
// program.
void LogListenerFailure() noexcept {
  try {
    Platform::Log::Error(Platform::ExceptionMessage(std::current_exception()));
  } catch (...) {
  }
}

}  // namespace Talvo::Hestor::Common::EventBus::detail
