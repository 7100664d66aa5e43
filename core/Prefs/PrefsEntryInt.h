// A stored 32-bit integer.
#pragma once

#include <cstdint>
#include <string>

#include "core/Prefs/PrefsEntryBase.h"

namespace Talvo::Hestor::Common::PrefsUtils {

// Adds only constructors to PrefsEntryBase; without a default, an absent key reads as 0, and
// HasValue is what tells it from a stored 0.
class PrefsEntryInt : public PrefsEntryBase<int32_t> {
 public:
  explicit PrefsEntryInt(std::string key) : PrefsEntryInt(std::move(key), 0) {}
  PrefsEntryInt(std::string key, int32_t defaultValue);
};

}  // namespace Talvo::Hestor::Common::PrefsUtils
