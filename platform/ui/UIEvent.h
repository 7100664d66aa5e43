// UIEvent<Args...>: the callback list of a UI control (a button's click, a toggle's
// or drop-down's change). Code adds and removes listeners at run time; calls bound in
// data (persistent calls) are installed by the data layer through the same list and
// run first, each skipped once its target object is gone.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Callbacks.h"
#include "platform/engine/Object.h"

namespace Platform {

template <class... Args>
struct PersistentCall {
  // The object the call was bound to; the call is skipped once it is destroyed.
  ObjectHandle target;
  // The bound method's name, for logs and inspectors.
  std::string methodName;
  std::function<void(Args...)> invoke;
};

template <class... Args>
class UIEvent {
 public:
  using Handler = typename Callbacks<Args...>::Handler;
  using Handle = typename Callbacks<Args...>::Handle;

  // A copy (Instantiate) keeps the calls bound in data but not the listeners added by
  // code: those were added for the original and usually capture it (Callbacks never
  // copies its handlers).

  Handle AddListener(Handler handler) { return listeners_.Add(std::move(handler)); }
  bool RemoveListener(Handle handle) { return listeners_.Remove(handle); }
  // Removes the listeners added by code; persistent calls stay, as they belong to the data.
  void RemoveAllListeners() { listeners_.Clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  // The hook for calls bound in data: the data layer replaces the whole list when it
  // loads or overrides the owning component.
  void SetPersistentCalls(std::vector<PersistentCall<Args...>> calls) {
    persistent_ = std::move(calls);
  }
  const std::vector<PersistentCall<Args...>>& persistentCalls() const { return persistent_; }
  size_t persistentCallCount() const { return persistent_.size(); }

  // Persistent calls first, then the listeners in the order they were added. A failing
  // call is logged (ReportCallbackError) and the next one runs.
  void Invoke(Args... args) {
    auto calls = persistent_;  // a call may rebind the list while it runs
    for (const auto& call : calls) {
      if (!call.invoke || (call.target && !Object::Resolve(call.target))) continue;
      try {
        call.invoke(args...);
      } catch (...) {
        ReportCallbackError(std::current_exception());
      }
    }
    listeners_.Invoke(args...);
  }

 private:
  std::vector<PersistentCall<Args...>> persistent_;
  Callbacks<Args...> listeners_;
};

}  // namespace Platform
