// Lets a UIEvent be a reflected field: data binds its calls ({"target": ..., "method": ...})
// through the event's SetPersistentCalls hook, the same way as PersistentCallbacks.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/assets/PersistentCallbacks.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

namespace detail {

// A call bound in data, kept whole so that the data layer can read it back (writing,
// remapping the target of a copy) exactly as it bound it.
template <class... Args>
struct DataBoundUiCall {
  BoundCall call;

  void operator()(Args... args) const {
    Object* target = call.target.get();
    if (!target || !call.invoke) return;
    if (call.hasArgument) {
      call.invoke(*target, call.argument.get());
    } else if (!call.parameter) {
      call.invoke(*target, nullptr);
    } else if constexpr (sizeof...(Args) == 1) {
      // The loader only binds a one-parameter method without an argument when the
      // parameter is the event's own argument type.
      call.invoke(*target, static_cast<const void*>(std::addressof(args))...);
    }
  }
};

// A call that code installed through SetPersistentCalls: carried through the data layer's
// read-and-replace untouched, since only its own closure knows what it does.
template <class... Args>
struct CodeBoundUiCall {
  PersistentCall<Args...> call;
  void operator()(Object&, const void*) const {}
};

template <class... Args>
class UIEventFieldTypeOf final : public CallbacksFieldOf<UIEvent<Args...>, Args...> {
 public:
  std::vector<BoundCall> Get(const void* value) const override {
    std::vector<BoundCall> out;
    for (const auto& call : static_cast<const UIEvent<Args...>*>(value)->persistentCalls()) {
      if (const auto* bound = call.invoke.template target<DataBoundUiCall<Args...>>()) {
        out.push_back(bound->call);
        continue;
      }
      BoundCall foreign;
      foreign.target = Object::Resolve(call.target);
      foreign.method = call.methodName;
      foreign.invoke = CodeBoundUiCall<Args...>{call};
      out.push_back(std::move(foreign));
    }
    return out;
  }
  void Set(void* value, std::vector<BoundCall> calls) const override {
    std::vector<PersistentCall<Args...>> out;
    out.reserve(calls.size());
    for (BoundCall& call : calls) {
      if (const auto* foreign = call.invoke.template target<CodeBoundUiCall<Args...>>()) {
        out.push_back(foreign->call);
        continue;
      }
      PersistentCall<Args...> entry;
      entry.target = call.target.handle();
      entry.methodName = call.method;
      entry.invoke = DataBoundUiCall<Args...>{std::move(call)};
      out.push_back(std::move(entry));
    }
    static_cast<UIEvent<Args...>*>(value)->SetPersistentCalls(std::move(out));
  }
};

}  // namespace detail

template <class... Args>
struct FieldTypeFor<UIEvent<Args...>> {
  static const FieldType& Get() {
    static const detail::UIEventFieldTypeOf<Args...> type;
    return type;
  }
};

}  // namespace Platform
