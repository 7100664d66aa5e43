// The framework's logging facade: warnings and errors in every build, and an info level
// that exists only in editor builds.
//
// Editor-only info lines are written through the macros at the end of this file:
//
//   HESTOR_DEBUG_INFO("Loaded " + Describe(level));
//   HESTOR_DEBUG_INFO_FAST(DebugLogger::NameValueBundle(index, "index"));
//
// Outside editor builds (VR_EDITOR_BUILD unset or 0 in the translation unit) a macro
// call and the evaluation of its arguments are removed at compile time; the arguments
// are still compiled, so editor-only lines cannot rot.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/Utility/ValueText.h"

namespace Talvo::Hestor::Common::Core {

class DebugLogger {
 public:
  DebugLogger() = delete;

  // A value to log with the name it is logged under (empty: the value's own text only).
  template <class T>
  struct NameValueBundle {
    T Value;
    std::string Name;

    explicit NameValueBundle(T value) : Value(std::move(value)) {}
    NameValueBundle(T value, std::string name) : Value(std::move(value)), Name(std::move(name)) {}
  };

  // Writes an info line when the framework library itself was built as an editor
  // build; a direct call still evaluates its argument, so prefer HESTOR_DEBUG_INFO.
  static void Info(std::string_view str);
  static void Warning(std::string_view str);
  static void Error(std::string_view str);

  // "<name> : <value>" per bundle, joined by ", ", passed to Info; the bundles may be
  // listed or come as one list of a single value type.
  template <class... T>
  static void InfoFast(const NameValueBundle<T>&... bundles) {
    Info(FormatBundles(bundles...));
  }
  template <class T>
  static void InfoFast(std::span<const NameValueBundle<T>> bundles) {
    Info(FormatBundles(bundles));
  }
  template <class... T>
  static std::string FormatBundles(const NameValueBundle<T>&... bundles);
  template <class T>
  static std::string FormatBundles(std::span<const NameValueBundle<T>> bundles);

  // Whether the framework library was built as an editor build.
  static bool IsEditorBuild();
};

template <class... T>
std::string DebugLogger::FormatBundles(const NameValueBundle<T>&... bundles) {
  std::string text;
  if constexpr (sizeof...(T) > 0) {
    bool first = true;
    auto append = [&](const auto& bundle) {
      if (!first) text += ", ";
      first = false;
      text += bundle.Name;
      text += " : ";
      text += Utility::ValueText::Of(bundle.Value);
    };
    (append(bundles), ...);
  }
  return text;
}

template <class T>
std::string DebugLogger::FormatBundles(std::span<const NameValueBundle<T>> bundles) {
  std::string text;
  for (size_t i = 0; i < bundles.size(); ++i) {
    if (i > 0) text += ", ";
    text += bundles[i].Name;
    text += " : ";
    text += Utility::ValueText::Of(bundles[i].Value);
  }
  return text;
}

namespace detail {
// The unconditional writer behind the editor-build form of the macros.
void WriteEditorInfo(std::string_view str);
}  // namespace detail

}  // namespace Talvo::Hestor::Common::Core

#if defined(VR_EDITOR_BUILD) && VR_EDITOR_BUILD
#define HESTOR_DEBUG_INFO(str) ::Talvo::Hestor::Common::Core::detail::WriteEditorInfo(str)
#define HESTOR_DEBUG_INFO_FAST(...)                       \
  ::Talvo::Hestor::Common::Core::detail::WriteEditorInfo( \
      ::Talvo::Hestor::Common::Core::DebugLogger::FormatBundles(__VA_ARGS__))
#else
// A plain `if (false)`, not `if constexpr`: the arguments stay compiled and their
// helpers count as used (no unused-function warnings in these builds), while every
// compiler drops the branch, even without optimisation.
#define HESTOR_DEBUG_INFO(str)                                              \
  do {                                                                      \
    if (false) ::Talvo::Hestor::Common::Core::detail::WriteEditorInfo(str); \
  } while (false)
#define HESTOR_DEBUG_INFO_FAST(...)                                                \
  do {                                                                             \
    if (false)                                                                     \
      ::Talvo::Hestor::Common::Core::detail::WriteEditorInfo(                      \
          ::Talvo::Hestor::Common::Core::DebugLogger::FormatBundles(__VA_ARGS__)); \
  } while (false)
#endif
