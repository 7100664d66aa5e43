// Factories of the framework's misuse exception.
#include "core/Core/HestorCommonException.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Errors.h"

namespace Talvo::Hestor::Common::Core {

namespace {
// Both factories write their message once and use it twice, as the exception's own text and as
// that of a standard cause held in an exception_ptr.
bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  });
}
}  // namespace

HestorCommonException HestorCommonException::FromArgumentOutOfRangeText(
    std::string_view paramName, std::string_view paramValueText, std::string_view details) {
  std::string message;
  // For "index" and "7" this gives "index is out of range with a value of 7".
  message.append(paramName).append(" is out of range with a value of ").append(paramValueText);
  // Empty details count as blank, since all_of is true for an empty range.
  if (!IsBlank(details)) message.append("\nDetails: ").append(details);
  return HestorCommonException(message, std::make_exception_ptr(std::out_of_range(message)));
}

HestorCommonException HestorCommonException::FromNotSupported(std::string_view message) {
  std::string text(message);
  return HestorCommonException(text, std::make_exception_ptr(Platform::NotSupportedError(text)));
}

}  // namespace Talvo::Hestor::Common::Core
