// The platform's error types and the one place where escaped exceptions are reported.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Platform {

class NotSupportedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class NotImplementedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The message of an exception in flight, "unknown exception" for non-std ones.
std::string ExceptionMessage(std::exception_ptr error);

// Logs an exception caught at an engine boundary (a hook, a routine step, a callback)
// as "Failed to run <operation> on '<who>': <message>." and lets the frame go on.
void ReportException(std::string_view operation, std::string_view who, std::exception_ptr error);

}  // namespace Platform
