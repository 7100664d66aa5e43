// StaticMembers: how a record lists its static members for the object summary of event
// logging, which its Reflect (instance fields only) cannot show. In declaration order:
//   static void ReflectStatic(Utility::StaticMembers& m) { m.Property("CurrentLevel",
//   &CurrentLevel); }
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/Utility/ValueText.h"

namespace Talvo::Hestor::Common::Utility {

class StaticMembers {
 public:
  virtual ~StaticMembers() = default;

  // A static read-only property; its value is read (and may throw) only when visited.
  template <class R>
  void Property(std::string_view name, R (*getter)()) {
    VisitProperty(name, [getter] { return ValueText::Of(getter()); });
  }
  // A static field.
  template <class T>
  void Field(std::string_view name, const T& value) {
    VisitProperty(name, [&value] { return ValueText::Of(value); });
  }

 protected:
  virtual void VisitProperty(std::string_view name, const std::function<std::string()>& text) = 0;
};

}  // namespace Talvo::Hestor::Common::Utility
