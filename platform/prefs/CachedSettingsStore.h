// The part every provider shares: the table in memory that reads and writes touch.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/prefs/SettingsStore.h"
#include "platform/prefs/SettingsValues.h"

namespace Platform {

// A provider derives from this and adds how the table reaches storage (Save(), and
// DeleteKey()/DeleteAll() where a deletion must be remembered for the next save).
class CachedSettingsStore : public SettingsStore {
 public:
  bool HasKey(std::string_view key) const final { return values_.Contains(key); }

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const final {
    return values_.GetInt(key, defaultValue);
  }
  float GetFloat(std::string_view key, float defaultValue = 0) const final {
    return values_.GetFloat(key, defaultValue);
  }
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const final {
    return values_.GetString(key, defaultValue);
  }

  void SetInt(std::string_view key, int32_t value) final { values_.SetInt(key, value); }
  void SetFloat(std::string_view key, float value) final { values_.SetFloat(key, value); }
  void SetString(std::string_view key, std::string_view value) final {
    values_.SetString(key, value);
  }

  void DeleteKey(std::string_view key) override { values_.Erase(key); }
  void DeleteAll() override { values_.Clear(); }

 protected:
  CachedSettingsStore() = default;

  SettingsValues values_;
};

}  // namespace Platform
