// Callbacks<Args...>: a list of handlers that others add to and remove from by
// handle, invoked in the order they were added.
#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/Errors.h"

namespace Platform {

template <class... Args>
class Callbacks {
 public:
  using Handler = std::function<void(Args...)>;
  using Handle = uint64_t;

  Callbacks() = default;
  // Handlers are run-time state of the list's owner (they usually capture it), so a copy
  // (Instantiate of a component that holds the list) starts empty, and assigning leaves
  // the handlers of the list assigned to as they are.
  Callbacks(const Callbacks&) {}
  Callbacks& operator=(const Callbacks&) { return *this; }
  Callbacks(Callbacks&& other) noexcept
      : entries_(std::move(other.entries_)), nextHandle_(other.nextHandle_) {
    other.entries_.clear();
  }
  Callbacks& operator=(Callbacks&& other) noexcept {
    if (this != &other && depth_ == 0) {
      entries_ = std::move(other.entries_);
      nextHandle_ = std::max(nextHandle_, other.nextHandle_);
      other.entries_.clear();
    }
    return *this;
  }

  Handle Add(Handler handler) {
    Handle h = nextHandle_++;
    entries_.push_back({h, std::move(handler), false});
    return h;
  }
  // True when the handle was present. A handler removed while the list is being
  // invoked is not called afterwards in that invocation.
  bool Remove(Handle handle) {
    for (auto& e : entries_) {
      if (e.handle == handle && !e.removed) {
        e.removed = true;
        Compact();
        return true;
      }
    }
    return false;
  }
  void Clear() {
    for (auto& e : entries_) e.removed = true;
    Compact();
  }
  size_t size() const {
    size_t n = 0;
    for (const auto& e : entries_) n += e.removed ? 0 : 1;
    return n;
  }
  bool empty() const { return size() == 0; }

  // Calls every handler present when the call began, in order; handlers added during
  // the call wait for the next one. A handler's exception is logged (ReportCallbackError:
  // the operation and object of the innermost ErrorScope) and the next handler runs,
  // like every multicast of the engine; nothing is rethrown.
  void Invoke(Args... args) {
    ++depth_;
    struct Exit {
      Callbacks* self;
      ~Exit() {
        if (--self->depth_ == 0) self->Compact();
      }
    } exit{this};
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      if (entries_[i].removed) continue;
      Handler h = entries_[i].handler;  // a handler may clear the list while running
      try {
        h(args...);
      } catch (...) {
        ReportCallbackError(std::current_exception());
      }
    }
  }

 private:
  struct Entry {
    Handle handle;
    Handler handler;
    bool removed;
  };
  void Compact() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
  }

  std::vector<Entry> entries_;
  Handle nextHandle_ = 1;
  int depth_ = 0;
};

}  // namespace Platform
