// A stored text. Without a default, an absent key reads as the empty text; HasValue
// tells an absent key from a stored empty text.
#pragma once

#include <string>

#include "core/Prefs/PrefsEntryBase.h"

namespace Talvo::Hestor::Common::PrefsUtils {

class PrefsEntryString : public PrefsEntryBase<std::string> {
 public:
  explicit PrefsEntryString(std::string key) : PrefsEntryString(std::move(key), std::string()) {}
  PrefsEntryString(std::string key, std::string defaultValue);
};

}  // namespace Talvo::Hestor::Common::PrefsUtils
