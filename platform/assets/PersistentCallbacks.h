// PersistentCallbacks<Args...>: a handler list whose entries are bound in data to a method
// of an object of the same file (a button's click list, an open event), plus the run-time
// listeners that code adds. Invoking calls the bound methods in order, then the listeners.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/BoundCall.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Callbacks.h"
#include "platform/engine/Ref.h"

namespace Platform {

template <class... Args>
class PersistentCallbacks {
  static_assert(sizeof...(Args) <= 1, "PersistentCallbacks take at most one argument");

 public:
  using Handle = typename Callbacks<Args...>::Handle;

  // Copies (Instantiate) carry the handlers bound in data, never run-time listeners
  // (Callbacks never copies its handlers).

  Handle AddListener(std::function<void(Args...)> listener) {
    return listeners_.Add(std::move(listener));
  }
  bool RemoveListener(Handle handle) { return listeners_.Remove(handle); }
  // Removes the run-time listeners; the handlers bound in data stay.
  void RemoveAllListeners() { listeners_.Clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  const std::vector<BoundCall>& persistentCalls() const { return calls_; }
  std::vector<BoundCall>& persistentCalls() { return calls_; }

  // Handlers whose target is gone are skipped. A failing handler is logged
  // (ReportCallbackError) and the next one runs.
  void Invoke(Args... args) {
    const size_t count = calls_.size();
    for (size_t i = 0; i < count && i < calls_.size(); ++i) {
      BoundCall call = calls_[i];  // a handler may change this list
      Object* target = call.target.get();
      if (!target || !call.invoke) continue;
      try {
        if (call.hasArgument) {
          call.invoke(*target, call.argument.get());
        } else if (!call.parameter) {
          call.invoke(*target, nullptr);
        } else if constexpr (sizeof...(Args) == 1) {
          // The loader only binds a method whose parameter is the list's argument type.
          call.invoke(*target, static_cast<const void*>(std::addressof(args))...);
        }
      } catch (...) {
        ReportCallbackError(std::current_exception());
      }
    }
    listeners_.Invoke(args...);
  }

 private:
  std::vector<BoundCall> calls_;
  Callbacks<Args...> listeners_;
};

namespace detail {

// What every field type of a handler list shares: its name and its argument's type.
template <class Value, class... Args>
class CallbacksFieldOf : public TypedField<Value, CallbacksFieldType> {
 public:
  std::string Name() const override {
    const FieldType* arg = argument();
    return arg ? "callbacks taking " + arg->Name() : "callbacks";
  }
  const FieldType* argument() const override {
    if constexpr (sizeof...(Args) == 1) {
      return &FieldTypeOf<std::remove_cvref_t<Args>...>();
    } else {
      return nullptr;
    }
  }
};

template <class... Args>
class CallbacksFieldTypeOf final : public CallbacksFieldOf<PersistentCallbacks<Args...>, Args...> {
 public:
  std::vector<BoundCall> Get(const void* value) const override {
    return static_cast<const PersistentCallbacks<Args...>*>(value)->persistentCalls();
  }
  void Set(void* value, std::vector<BoundCall> calls) const override {
    static_cast<PersistentCallbacks<Args...>*>(value)->persistentCalls() = std::move(calls);
  }
};

}  // namespace detail

template <class... Args>
struct FieldTypeFor<PersistentCallbacks<Args...>> {
  static const FieldType& Get() {
    static const detail::CallbacksFieldTypeOf<Args...> type;
    return type;
  }
};

}  // namespace Platform
