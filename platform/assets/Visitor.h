// Visitor: what a Reflect function talks to. A type lists its fields in declaration order
// (v.Field("fireRate", fireRate)) and its bindable methods (v.Method("LoadNextLevel",
// &DebugMenu::LoadNextLevel)); loading, writing, reference remapping and callback binding
// are visitors.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

#include "platform/assets/FieldTypeOf.h"

namespace Platform {

// A bindable method: no parameter or one parameter of a field type.
struct MethodInfo {
  std::string_view name;
  const FieldType* parameter = nullptr;  // null when the method takes none
  // Calls the method on `target` (skipped when it is not of the declaring type) with
  // `argument` pointing at a value of the parameter's type.
  std::function<void(Object& target, const void* argument)> invoke;
};

class Visitor {
 public:
  virtual ~Visitor() = default;

  template <class T>
  void Field(std::string_view name, T& value) {
    VisitField(name, static_cast<void*>(std::addressof(value)), FieldTypeOf<T>());
  }
  // A field with checks (FieldType.h): v.Field("target", target, Platform::Required).
  template <class T>
  void Field(std::string_view name, T& value, FieldOptions options) {
    VisitFieldWith(name, static_cast<void*>(std::addressof(value)), FieldTypeOf<T>(), options);
  }

  template <class C, class R>
  void Method(std::string_view name, R (C::*method)()) {
    if (WantsMethods()) VisitMethod({name, nullptr, CallWithout<C>(method)});
  }
  template <class C, class R>
  void Method(std::string_view name, R (C::*method)() const) {
    if (WantsMethods()) VisitMethod({name, nullptr, CallWithout<C>(method)});
  }
  template <class C, class R, class A>
  void Method(std::string_view name, R (C::*method)(A)) {
    if (WantsMethods())
      VisitMethod({name, &FieldTypeOf<std::remove_cvref_t<A>>(), CallWith<C, A>(method)});
  }
  template <class C, class R, class A>
  void Method(std::string_view name, R (C::*method)(A) const) {
    if (WantsMethods())
      VisitMethod({name, &FieldTypeOf<std::remove_cvref_t<A>>(), CallWith<C, A>(method)});
  }

  // Visitors that only look at fields never pay for building method entries.
  virtual bool WantsMethods() const { return false; }

  virtual void VisitField(std::string_view name, void* value, const FieldType& type) = 0;
  // A field given with options; visitors that apply them override this one too.
  virtual void VisitFieldWith(std::string_view name, void* value, const FieldType& type,
                              const FieldOptions& options) {
    (void)options;
    VisitField(name, value, type);
  }
  virtual void VisitMethod(const MethodInfo&) {}

 private:
  template <class C, class M>
  static std::function<void(Object&, const void*)> CallWithout(M method) {
    return [method](Object& target, const void*) {
      if (auto* self = dynamic_cast<C*>(&target)) (self->*method)();
    };
  }
  template <class C, class A, class M>
  static std::function<void(Object&, const void*)> CallWith(M method) {
    return [method](Object& target, const void* argument) {
      using V = std::remove_cvref_t<A>;
      auto* self = dynamic_cast<C*>(&target);
      if (!self || !argument) return;
      const V& value = *static_cast<const V*>(argument);
      if constexpr (std::is_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>) {
        V copy = value;  // the bound argument stays as the data gave it
        (self->*method)(static_cast<A>(copy));
      } else {
        (self->*method)(value);
      }
    };
  }
};

}  // namespace Platform
