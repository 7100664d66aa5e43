// MultiInstanceModule<T>: the base of modules that may be listed several times; it
// registers nothing and only knows its type's formatted name.
#pragma once

#include <string>

#include "core/ModuleManagement/Module.h"
#include "core/Utility/FormattedName.h"

namespace Talvo::Hestor::Common::ModuleManagement {

template <class T>
class MultiInstanceModule : public Module {
  PLATFORM_TYPE_NAME(MultiInstanceModule)

 public:
  static const std::string& FormattedTypeName() {
    static const std::string name = Utility::FormattedName<T>::Get();
    return name;
  }

 protected:
  MultiInstanceModule() = default;
};

}  // namespace Talvo::Hestor::Common::ModuleManagement
