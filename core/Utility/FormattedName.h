// The display name of a type in the framework's log lines and messages: its simple name,
// and for a class template the display names of its type arguments in angle brackets,
// joined by ", " (List<EventListener<LevelStartEvent>>). It never reads the compiler's
// spelling of a template.
//
// How a type gets its name, first match wins:
//   1. a specialisation of FormattedName<T> (the standard containers map to the names
//      the framework's messages use: std::vector<T> is List<T>);
//   2. PLATFORM_TYPE_NAME(Name) in the class body; in a class template the
//      arguments are added (EventBus<LevelStartEvent>);
//   3. the name an engine object inherits from a named base class;
//   4. the fundamental types and std::string by their framework names (Int32, Single,
//      String, ...);
//   5. otherwise Platform::TypeNameOf<T>(), which suits plain classes only.
// Pointers, references, Platform::Ref<T> and smart pointers show the type they point
// to, since they are how a C++ signature says "an object of that type".
#pragma once

#include <array>
#include <initializer_list>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/app/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"


namespace Talvo::Hestor::Common::Utility {

template <class T>
struct FormattedName;

namespace detail {

// "Name<A, B>" from a name and the already formatted arguments.
std::string JoinGenericName(std::string_view name, std::initializer_list<std::string> arguments);

// Whether T itself (not a base class) carries PLATFORM_TYPE_NAME.
template <class T>
concept NamesItself = requires {
  { T::HestorFormattedName } -> std::convertible_to<std::string_view>;
  typename T::HestorFormattedSelf;
}
&&std::is_same_v<typename T::HestorFormattedSelf, T>;

template <class T>
struct TypeArguments {
  static std::string Append(std::string_view name) { return std::string(name); }
};
template <template <class...> class Template, class... Arguments>
struct TypeArguments<Template<Arguments...>> {
  static std::string Append(std::string_view name) {
    if constexpr (sizeof...(Arguments) == 0) {
      return std::string(name);
    } else {
      return JoinGenericName(name, {FormattedName<Arguments>::Get()...});
    }
  }
};

template <class T>
std::string FundamentalName() {
  if constexpr (std::is_same_v<T, void>)
    return "Void";
  else if constexpr (std::is_same_v<T, bool>)
    return "Boolean";
  else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, char16_t>)
    return "Char";
  else if constexpr (std::is_same_v<T, float>)
    return "Single";
  else if constexpr (std::is_floating_point_v<T>)
    return "Double";
  else if constexpr (sizeof(T) == 1)
    return std::is_signed_v<T> ? "SByte" : "Byte";
  else if constexpr (sizeof(T) == 2)
    return std::is_signed_v<T> ? "Int16" : "UInt16";
  else if constexpr (sizeof(T) == 4)
    return std::is_signed_v<T> ? "Int32" : "UInt32";
  else
    return std::is_signed_v<T> ? "Int64" : "UInt64";
}

template <class T>
std::string DefaultName() {
  if constexpr (NamesItself<T>) {
    return TypeArguments<T>::Append(T::HestorFormattedName);
  } else if constexpr (Platform::HasStaticTypeName<T>) {
    return std::string(T::StaticTypeName());
  } else if constexpr (std::is_arithmetic_v<T> || std::is_void_v<T>) {
    return FundamentalName<T>();
  } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
    return "String";
  } else {
    return std::string(Platform::TypeNameOf<T>());
  }
}

template <class T>
std::string GenericOf(std::string_view name) {
  return JoinGenericName(name, {FormattedName<T>::Get()});
}
template <class A, class B>
std::string GenericOf(std::string_view name) {
  return JoinGenericName(name, {FormattedName<A>::Get(), FormattedName<B>::Get()});
}

}  // namespace detail

// Specialise for a type (or partially, for a template) that cannot name itself.
template <class T>
struct FormattedName {
  static std::string Get() {
    using V = std::remove_cvref_t<T>;
    if constexpr (!std::is_same_v<V, T>) {
      return FormattedName<V>::Get();
    } else if constexpr (std::is_pointer_v<T>) {
      return FormattedName<std::remove_pointer_t<T>>::Get();
    } else {
      return detail::DefaultName<T>();
    }
  }
};

template <class T>
struct FormattedName<Platform::Ref<T>> {
  static std::string Get() { return FormattedName<T>::Get(); }
};
template <class T, class D>
struct FormattedName<std::unique_ptr<T, D>> {
  static std::string Get() { return FormattedName<T>::Get(); }
};
template <class T>
struct FormattedName<std::shared_ptr<T>> {
  static std::string Get() { return FormattedName<T>::Get(); }
};

template <class T, class A>
struct FormattedName<std::vector<T, A>> {
  static std::string Get() { return detail::GenericOf<T>("List"); }
};
template <class T, class A>
struct FormattedName<std::list<T, A>> {
  static std::string Get() { return detail::GenericOf<T>("LinkedList"); }
};
template <class K, class V, class H, class E, class A>
struct FormattedName<std::unordered_map<K, V, H, E, A>> {
  static std::string Get() { return detail::GenericOf<K, V>("Dictionary"); }
};
template <class K, class V, class C, class A>
struct FormattedName<std::map<K, V, C, A>> {
  static std::string Get() { return detail::GenericOf<K, V>("SortedDictionary"); }
};
template <class T, class H, class E, class A>
struct FormattedName<std::unordered_set<T, H, E, A>> {
  static std::string Get() { return detail::GenericOf<T>("HashSet"); }
};
template <class T, class C, class A>
struct FormattedName<std::set<T, C, A>> {
  static std::string Get() { return detail::GenericOf<T>("SortedSet"); }
};
template <class A, class B>
struct FormattedName<std::pair<A, B>> {
  static std::string Get() { return detail::GenericOf<A, B>("KeyValuePair"); }
};
template <class T>
struct FormattedName<std::optional<T>> {
  static std::string Get() { return detail::GenericOf<T>("Nullable"); }
};
template <class T, size_t N>
struct FormattedName<std::array<T, N>> {
  static std::string Get() { return FormattedName<T>::Get() + "[]"; }
};

template <>
struct FormattedName<Platform::Vector2> {
  static std::string Get() { return "Vector2"; }
};
template <>
struct FormattedName<Platform::Vector3> {
  static std::string Get() { return "Vector3"; }
};
template <>
struct FormattedName<Platform::Vector4> {
  static std::string Get() { return "Vector4"; }
};
template <>
struct FormattedName<Platform::Quaternion> {
  static std::string Get() { return "Quaternion"; }
};
template <>
struct FormattedName<Platform::Matrix4x4> {
  static std::string Get() { return "Matrix4x4"; }
};

}  // namespace Talvo::Hestor::Common::Utility
