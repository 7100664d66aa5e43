// The base of the framework's own exceptions: a message and, optionally, the exception
// that caused it.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace Talvo::Hestor::Common::Core {

// The inner exception is kept as an exception_ptr so that any exception, of any type,
// can be carried and rethrown as it was.
class HestorException : public std::runtime_error {
 public:
  explicit HestorException(const std::string& message);
  HestorException(const std::string& message, std::exception_ptr inner);

  // Null when there is none.
  const std::exception_ptr& InnerException() const { return inner_; }

 private:
  std::exception_ptr inner_;
};

}  // namespace Talvo::Hestor::Common::Core
