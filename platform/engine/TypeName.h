// How an engine type knows its own name without relying on the compiler's spelling.
// A class names itself with PLATFORM_TYPE_NAME(Name) in its body; other types fall
// back to the demangled C++ name without namespaces.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace Platform {

class Object;

// The C++ name of a class that typeid names `mangled` ("Platform::EventBus<LevelStartEvent>");
// none when it cannot be read. ReadMangledTypeName is the engine's own reader alone (the
// browser build's whole demangler); DemangleTypeName asks the C++ runtime's demangler for
// what it does not read, outside the browser.
std::optional<std::string> ReadMangledTypeName(std::string_view mangled);
std::optional<std::string> DemangleTypeName(std::string_view mangled);
// The demangled name of a type without namespace qualifiers ("Foo<Bar>" stays whole).
std::string SimpleTypeName(const std::type_info& type);
// The same, kept for the life of the program.
std::string_view CachedSimpleTypeName(const std::type_info& type);

namespace detail {

template <class T>
struct IsTemplateInstance : std::false_type {};
template <template <class...> class Template, class... Arguments>
struct IsTemplateInstance<Template<Arguments...>> : std::true_type {};

}  // namespace detail

// Whether T answers to the name given by PLATFORM_TYPE_NAME. A class template's name
// never stands for its instances or their derived classes (they keep their demangled
// name); a plain class's name is its own, and an engine object's name is inherited by
// derived classes that do not name themselves.
template <class T>
concept HasStaticTypeName = requires {
  T::StaticTypeName();
  typename T::HestorFormattedSelf;
}
&&!detail::IsTemplateInstance<typename T::HestorFormattedSelf>::value &&
    (std::is_same_v<typename T::HestorFormattedSelf, T> ||
     std::is_base_of_v<Object, typename T::HestorFormattedSelf>);

template <class T>
std::string_view TypeNameOf() {
  if constexpr (HasStaticTypeName<T>) {
    return T::StaticTypeName();
  } else {
    static const std::string name = SimpleTypeName(typeid(T));
    return name;
  }
}

}  // namespace Platform

// Names a class, in its body; leaves the access public. It gives the class
//  - its display name in the framework's messages (FormattedName; inside a class template
//    the template's arguments are added there: EventBus<LevelStartEvent>), which derived
//    classes do not inherit;
//  - its static name (StaticTypeName, read by TypeNameOf) and, on an engine object, its
//    virtual name (GetTypeName), which derived classes that do not name themselves inherit;
//    in a class template both stay the demangled name of the instance (HasStaticTypeName).
// On a class that is no engine object GetTypeName is a plain member with the same answer.
#if defined(__clang__)
#define PLATFORM_DETAIL_IMPLICIT_OVERRIDE_BEGIN \
  _Pragma("clang diagnostic push")              \
      _Pragma("clang diagnostic ignored \"-Winconsistent-missing-override\"")
#define PLATFORM_DETAIL_IMPLICIT_OVERRIDE_END _Pragma("clang diagnostic pop")
#else
#define PLATFORM_DETAIL_IMPLICIT_OVERRIDE_BEGIN
#define PLATFORM_DETAIL_IMPLICIT_OVERRIDE_END
#endif

#define PLATFORM_TYPE_NAME(Name)                                                  \
 public:                                                                          \
  [[maybe_unused]] static constexpr std::string_view HestorFormattedName = #Name; \
  using HestorFormattedSelf = Name;                                               \
  static std::string_view StaticTypeName() {                                      \
    return #Name;                                                                 \
  }                                                                               \
  PLATFORM_DETAIL_IMPLICIT_OVERRIDE_BEGIN                                         \
  std::string_view GetTypeName() const {                                          \
    if constexpr (::Platform::detail::IsTemplateInstance<Name>::value)            \
      return ::Platform::CachedSimpleTypeName(typeid(*this));                     \
    else                                                                          \
      return StaticTypeName();                                                    \
  }                                                                               \
  PLATFORM_DETAIL_IMPLICIT_OVERRIDE_END
