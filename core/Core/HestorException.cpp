// The framework's base exception.
#include "core/Core/HestorException.h"

#include <utility>

namespace Talvo::Hestor::Common::Core {

// Both constructors hand the message to std::runtime_error; this one leaves inner_ null, the sign
// that there is no cause.
HestorException::HestorException(const std::string& message) : std::runtime_error(message) {}

HestorException::HestorException(const std::string& message, std::exception_ptr inner)
    : std::runtime_error(message), inner_(std::move(inner)) {}

}  // namespace Talvo::Hestor::Common::Core
