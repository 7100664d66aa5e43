// Text entries over the store's strings.
#include "core/Prefs/PrefsEntryString.h"

namespace Talvo::Hestor::Common::PrefsUtils {

// Ties the base class to the store's strings; the default is taken by value and moved into the
// base, which passes it to the getter by reference on each read.
PrefsEntryString::PrefsEntryString(std::string key, std::string defaultValue)
    : PrefsEntryBase<std::string>(
          std::move(key),
          [](const std::string& k, const std::string& d) {
            return Platform::Settings::Current().GetString(k, d);
          },
          [](const std::string& k, const std::string& v) {
            Platform::Settings::Current().SetString(k, v);
          },
          std::move(defaultValue)) {}

}  // namespace Talvo::Hestor::Common::PrefsUtils
