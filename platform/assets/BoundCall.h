// BoundCall: one handler bound in data, the method `method` of `target`, called with the
// argument the data gives or, when it gives none and the method takes one, with the
// argument the handler list is invoked with.
#pragma once

#include <functional>
#include <string>

#include "platform/assets/FieldType.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Platform {

struct BoundCall {
  Ref<Object> target;
  std::string method;
  std::function<void(Object&, const void*)> invoke;
  const FieldType* parameter = nullptr;  // the method's parameter type, null when none
  FieldValue argument;                   // set when the data gives one
  bool hasArgument = false;
};

}  // namespace Platform
