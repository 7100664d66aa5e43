// A settings store that lives only in memory: the default before a file store is
// installed, and the provider tests use.
#pragma once

#include "platform/prefs/SettingsStore.h"
#include "platform/prefs/SettingsValues.h"

namespace Platform {

class MemorySettingsStore final : public SettingsStore {
 public:
  bool HasKey(std::string_view key) const override { return values_.Contains(key); }

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;

  void SetInt(std::string_view key, int32_t value) override { values_.SetInt(key, value); }
  void SetFloat(std::string_view key, float value) override { values_.SetFloat(key, value); }
  void SetString(std::string_view key, std::string_view value) override;

  void DeleteKey(std::string_view key) override { values_.Erase(key); }
  void DeleteAll() override { values_.Clear(); }

  // Nothing outlives the process, so there is nothing to flush.
  bool Save() override { return true; }

 private:
  SettingsValues values_;
};

}  // namespace Platform
