// A stored bool, kept in the settings store as the integer 1 or 0.
#pragma once

#include <string>
#include <string_view>

#include "core/Prefs/PrefsEntryBase.h"

namespace Talvo::Hestor::Common::PrefsUtils {

class PrefsEntryBool : public PrefsEntryBase<bool> {
 public:
  explicit PrefsEntryBool(std::string key) : PrefsEntryBool(std::move(key), false) {}
  PrefsEntryBool(std::string key, bool defaultValue);

  // Any stored integer other than 0 reads as true.
  static bool GetBool(std::string_view key, bool defaultValue);
  static void SetBool(std::string_view key, bool value);
};

}  // namespace Talvo::Hestor::Common::PrefsUtils
