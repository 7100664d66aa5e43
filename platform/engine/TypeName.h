// How an engine type knows its own name without relying on the compiler's spelling.
// A class names itself with PLATFORM_TYPE_NAME(Name) in its body; other types fall
// back to the demangled C++ name without namespaces.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace Platform {

// The demangled name of a type without namespace qualifiers ("Foo<Bar>" stays whole).
std::string SimpleTypeName(const std::type_info& type);

template <class T>
std::string_view TypeNameOf() {
  if constexpr (requires { T::StaticTypeName(); }) {
    return T::StaticTypeName();
  } else {
    static const std::string name = SimpleTypeName(typeid(T));
    return name;
  }
}

}  // namespace Platform

// Declares the static and the virtual name of a class; leaves the access public.
#define PLATFORM_TYPE_NAME(Name)                                              \
 public:                                                                      \
  static std::string_view StaticTypeName() { return #Name; }                  \
  std::string_view GetTypeName() const override { return StaticTypeName(); }
