// Reporting of exceptions that escape game code inside the frame.
#include "platform/engine/Errors.h"

#include "platform/app/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace Platform {

// Turns caught exceptions into log lines that say what was running and on which object. Open
// ErrorScopes form a chain through outer_ with gInnermost at its head; ReportCallbackError reads
// only that head, settles the name and hands over to ReportException, which extracts the message
// and logs it.
std::string ExceptionMessage(std::exception_ptr error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "unknown exception";
}

void ReportException(std::string_view operation, std::string_view who, std::exception_ptr error) {
  std::string message = ExceptionMessage(error);
  std::string line = "Failed to run ";
  line.append(operation).append(" on '").append(who).append("': ").append(message);
  // Avoids doubled punctuation: "disk full" gains a full stop, "disk full!" stays as it is.
  if (line.empty() || (line.back() != '.' && line.back() != '!' && line.back() != '?')) line += '.';
  Log::Error(line);
}

namespace {
ErrorScope* gInnermost = nullptr;
}  // namespace

ErrorScope::ErrorScope(std::string_view operation, std::string_view who)
    : operation_(operation), who_(who), outer_(gInnermost) {
  gInnermost = this;
}

ErrorScope::ErrorScope(std::string_view operation, const Object& who)
    : operation_(operation), object_(&who), handle_(who.handle()), outer_(gInnermost) {
  gInnermost = this;
}

// Restores the enclosing scope, so scopes must close in the reverse order of opening.
ErrorScope::~ErrorScope() { gInnermost = outer_; }

void ReportCallbackError(std::exception_ptr error) {
  if (gInnermost && gInnermost->object_) {
    const Object* o = gInnermost->object_;
    std::string who = "a destroyed object";
    // The object may have died while its scope was open, so the saved handle is resolved first;
    // object_ is dereferenced only when the table still holds that same object.
    if (Object::Resolve(gInnermost->handle_) == o) {
      if (auto* c = dynamic_cast<const Component*>(o)) {
        who = c->name();
      } else if (auto* so = dynamic_cast<const SceneObject*>(o)) {
        who = so->name();
      } else {
        who = std::string(o->GetTypeName());
      }
    }
    ReportException(gInnermost->operation_, who, error);
  } else if (gInnermost) {
    ReportException(gInnermost->operation_, gInnermost->who_, error);
  } else {
    ReportException("a callback", "engine", error);
  }
}

}  // namespace Platform
