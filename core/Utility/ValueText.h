// The plain text of a value as the framework's messages show it: numbers in the fixed
// culture of NumberText, booleans as "True" / "False", enumerations by member name.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/Utility/NumberText.h"

namespace Talvo::Hestor::Common::Utility {

// An enumeration shows its member name when a function `EnumName(value)` returning
// text is found next to it (by argument-dependent lookup); otherwise its number.
// A type with a `ToString()` member shows what that returns.
class ValueText {
 public:
  ValueText() = delete;

  template <class T>
  static std::string Of(const T& value);
};

template <class T>
std::string ValueText::Of(const T& value) {
  using V = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<V, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_same_v<V, char>) {
    return std::string(1, value);
  } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_enum_v<V>) {
    if constexpr (requires {
                    { EnumName(value) } -> std::convertible_to<std::string_view>;
                  }) {
      std::string_view name = EnumName(value);
      if (!name.empty()) return std::string(name);
    }
    return Of(static_cast<std::underlying_type_t<V>>(value));
  } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) {
    return NumberText::Integer(static_cast<int64_t>(value));
  } else if constexpr (std::is_integral_v<V>) {
    return NumberText::Integer(static_cast<uint64_t>(value));
  } else if constexpr (std::is_same_v<V, float>) {
    return NumberText::Float(value);
  } else if constexpr (std::is_floating_point_v<V>) {
    return NumberText::Double(static_cast<double>(value));
  } else if constexpr (requires {
                         { value.ToString() } -> std::convertible_to<std::string>;
                       }) {
    return value.ToString();
  } else {
    static_assert(sizeof(V) == 0, "ValueText::Of: give the type an EnumName or a ToString()");
  }
}

}  // namespace Talvo::Hestor::Common::Utility
