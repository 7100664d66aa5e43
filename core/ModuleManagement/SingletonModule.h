// SingletonModule<T>: a module that exists once; the bootstrap registers it as the
// instance of T, and everything else reaches it through T::Instance().
#pragma once

#include <string>

#include "core/Core/HestorCommonException.h"
#include "core/ModuleManagement/Module.h"
#include "core/ModuleManagement/ModuleResets.h"
#include "core/Utility/FormattedName.h"
#include "platform/engine/Ref.h"

namespace Talvo::Hestor::Common::ModuleManagement {

// T is the concrete module class itself: `class X : public SingletonModule<X>`. The
// instance is held as a weak reference, so a registered asset that has been destroyed
// (its asset database closed) reads as no instance rather than as a dangling pointer.
template <class T>
class SingletonModule : public Module {
  PLATFORM_TYPE_NAME(SingletonModule)

 public:
  // The registered instance; throws HestorCommonException(NoInstanceExceptionMessage())
  // when there is none. It never looks for or creates one.
  static T& Instance() {
    T* instance = instance_.get();
    if (!instance) throw Core::HestorCommonException(NoInstanceExceptionMessage());
    return *instance;
  }
  static bool HasInstance() { return static_cast<bool>(instance_); }

  static const std::string& FormattedTypeName() {
    static const std::string name = Utility::FormattedName<T>::Get();
    return name;
  }
  static const std::string& NoInstanceExceptionMessage() {
    static const std::string message =
        "No instances of " + FormattedTypeName() +
        " is registered! Make sure you have an instance registered on the ModuleRegistry.";
    return message;
  }
  static const std::string& MultipleInstanceExceptionMessage() {
    static const std::string message =
        "An instance of " + FormattedTypeName() +
        " was already registered! Make sure you have only one of it registered on the "
        "ModuleRegistry.";
    return message;
  }

  // Registers this module as the instance of T before its Init, so that Init may already
  // read T::Instance(). A second registration throws and leaves the first in place.
  void Bootstrap() override {
    if (instance_) throw Core::HestorCommonException(MultipleInstanceExceptionMessage());
    static const bool resetListed = (ModuleResets::Add(&ResetForTests), true);
    (void)resetListed;
    instance_ = static_cast<T*>(this);
    Init();
  }

  // Forgets the registered instance (tests only; a run never unregisters).
  static void ResetForTests() { instance_.reset(); }

 protected:
  SingletonModule() = default;
  // The registration itself, for a reader that caches what it found behind it.
  static const Platform::Ref<T>& RegisteredInstance() { return instance_; }

 private:
  static inline Platform::Ref<T> instance_;
};

}  // namespace Talvo::Hestor::Common::ModuleManagement
