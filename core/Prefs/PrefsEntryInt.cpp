// Integer entries over the store's integers.
#include "core/Prefs/PrefsEntryInt.h"

namespace Talvo::Hestor::Common::PrefsUtils {

// Ties the base class to the store's integers, the same kind PrefsEntryBool uses, so an int entry
// on a key that a bool entry wrote reads 1 or 0.
PrefsEntryInt::PrefsEntryInt(std::string key, int32_t defaultValue)
    : PrefsEntryBase<int32_t>(
          std::move(key),
          [](const std::string& k, const int32_t& d) {
            return Platform::Settings::Current().GetInt(k, d);
          },
          [](const std::string& k, const int32_t& v) {
            Platform::Settings::Current().SetInt(k, v);
          },
          defaultValue) {}

}  // namespace Talvo::Hestor::Common::PrefsUtils
