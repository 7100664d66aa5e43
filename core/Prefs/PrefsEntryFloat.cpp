// Float entries over the store's floats.
#include "core/Prefs/PrefsEntryFloat.h"

namespace Talvo::Hestor::Common::PrefsUtils {

// Ties the base class's reads and writes to the store's GetFloat and SetFloat; the lambdas fetch
// the current store when they run, so constructing an entry does not touch any store.
PrefsEntryFloat::PrefsEntryFloat(std::string key, float defaultValue)
    : PrefsEntryBase<float>(
          std::move(key),
          [](const std::string& k, const float& d) {
            return Platform::Settings::Current().GetFloat(k, d);
          },
          [](const std::string& k, const float& v) {
            Platform::Settings::Current().SetFloat(k, v);
          },
          defaultValue) {}

}  // namespace Talvo::Hestor::Common::PrefsUtils
