// A stored 32-bit float.
#pragma once

#include <string>

#include "core/Prefs/PrefsEntryBase.h"

namespace Talvo::Hestor::Common::PrefsUtils {

// Adds only constructors to PrefsEntryBase; without a default, an absent key reads as 0, just as a
// stored 0 does.
class PrefsEntryFloat : public PrefsEntryBase<float> {
 public:
  explicit PrefsEntryFloat(std::string key) : PrefsEntryFloat(std::move(key), 0.0f) {}
  PrefsEntryFloat(std::string key, float defaultValue);
};

}  // namespace Talvo::Hestor::Common::PrefsUtils
