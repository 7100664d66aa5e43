// Bool entries over the store's integers.
#include "core/Prefs/PrefsEntryBool.h"

namespace Talvo::Hestor::Common::PrefsUtils {

// Keeps a bool in the settings store's integers; the getter and setter given to the base class
// forward to GetBool and SetBool, so an entry and a direct static call agree on a key.
PrefsEntryBool::PrefsEntryBool(std::string key, bool defaultValue)
    : PrefsEntryBase<bool>(
          std::move(key), [](const std::string& k, const bool& d) { return GetBool(k, d); },
          [](const std::string& k, const bool& v) { SetBool(k, v); }, defaultValue) {}

bool PrefsEntryBool::GetBool(std::string_view key, bool defaultValue) {
  // The default travels as an integer too: true is passed as 1, and 1 != 0 gives true back.
  return Platform::Settings::Current().GetInt(key, defaultValue ? 1 : 0) != 0;
}

void PrefsEntryBool::SetBool(std::string_view key, bool value) {
  Platform::Settings::Current().SetInt(key, value ? 1 : 0);
}

}  // namespace Talvo::Hestor::Common::PrefsUtils
