// The in-memory settings provider.
#include "platform/prefs/MemorySettingsStore.h"

namespace Platform {

// Passes each call straight to values_, which holds all of the store's state, so what a missing
// key or a value of another type gives is settled there and not here.
int32_t MemorySettingsStore::GetInt(std::string_view key, int32_t defaultValue) const {
  return values_.GetInt(key, defaultValue);
}

float MemorySettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  return values_.GetFloat(key, defaultValue);
}

std::string MemorySettingsStore::GetString(std::string_view key,
                                           std::string_view defaultValue) const {
  return values_.GetString(key, defaultValue);
}

void MemorySettingsStore::SetString(std::string_view key, std::string_view value) {
  values_.SetString(key, value);
}

}  // namespace Platform
