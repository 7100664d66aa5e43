// The exception the framework throws on misuse and broken configuration, with factories
// for the two standard causes it wraps.
#pragma once

#include <string>
#include <string_view>

#include "core/Core/HestorException.h"
#include "core/Utility/ValueText.h"

namespace Talvo::Hestor::Common::Core {

// The factories build the exception; the caller throws it.
class HestorCommonException : public HestorException {
 public:
  using HestorException::HestorException;

  // "<paramName> is out of range with a value of <value>", plus "\nDetails: <details>"
  // when the details hold more than white space; the inner exception is a
  // std::out_of_range with the same message.
  template <class T>
  static HestorCommonException FromArgumentOutOfRange(std::string_view paramName,
                                                      const T& paramValue,
                                                      std::string_view details = {}) {
    return FromArgumentOutOfRangeText(paramName, Utility::ValueText::Of(paramValue), details);
  }
  // The same, with the value already written as text.
  static HestorCommonException FromArgumentOutOfRangeText(std::string_view paramName,
                                                          std::string_view paramValueText,
                                                          std::string_view details);

  // The message, with a Platform::NotSupportedError of the same message inside.
  static HestorCommonException FromNotSupported(std::string_view message);
};

}  // namespace Talvo::Hestor::Common::Core
