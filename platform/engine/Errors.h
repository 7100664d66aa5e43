// The platform's error types and the one place where escaped exceptions are reported.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/engine/Object.h"

namespace Platform {

class NotSupportedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class NotImplementedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// An error whose report is in the log already (a data file's load errors): the boundary
// that catches it passes it on without logging it again.
class ReportedError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The message of an exception in flight, "unknown exception" for non-std ones.
std::string ExceptionMessage(std::exception_ptr error);

// Logs an exception caught at an engine boundary (a hook, a routine step, a callback)
// as "Failed to run <operation> on '<who>': <message>." and lets the frame go on.
void ReportException(std::string_view operation, std::string_view who, std::exception_ptr error);

void ReportCallbackError(std::exception_ptr error);

// What the engine is running right now (a hook of an object, a click handler), so that a
// multicast deep inside it reports a failed handler with that operation and object.
// Scopes nest; the innermost one names the report.
class ErrorScope {
 public:
  ErrorScope(std::string_view operation, std::string_view who);
  // Names the object only if a report is made (no copy of its name on the hot path).
  ErrorScope(std::string_view operation, const Object& who);
  ~ErrorScope();
  ErrorScope(const ErrorScope&) = delete;
  ErrorScope& operator=(const ErrorScope&) = delete;

 private:
  friend void ReportCallbackError(std::exception_ptr error);
  std::string_view operation_;  // a literal
  std::string who_;  // copied: the object may be renamed while the scope is open
  const Object* object_ = nullptr;
  ObjectHandle handle_;
  ErrorScope* outer_;
};

// Reports one failed handler of a multicast (Callbacks, UI events, persistent calls):
// "Failed to run <operation> on '<who>': <message>." of the innermost ErrorScope, or
// "Failed to run a callback on 'engine': <message>." outside any.
void ReportCallbackError(std::exception_ptr error);

}  // namespace Platform
