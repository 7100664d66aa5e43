// WebStorageSettingsStore: the settings store of the browser build. The whole table lives
// as one JSON text under one key of a KeyValueStorage (the page's localStorage), written
// whole at every Save() (the table is small and saves are rare); localStorage writes are
// synchronous, so a Save() that returns true is durable. A stored text that cannot be read (damaged, another layout) is kept aside under
// "<key>.corrupt-<UTC time>", reported, and the store starts empty, as with a damaged
// settings file.
#pragma once

#include <memory>
#include <string>

#include "platform/prefs/KeyValueStorage.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/prefs/SettingsValues.h"

namespace Platform {

class WebStorageSettingsStore final : public SettingsStore {
 public:
  static constexpr int kFormatVersion = 1;

  static std::unique_ptr<WebStorageSettingsStore> Open(std::shared_ptr<KeyValueStorage> storage,
                                                       std::string key);

  const std::string& Key() const { return key_; }

  bool HasKey(std::string_view key) const override { return values_.Contains(key); }
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
  void SetInt(std::string_view key, int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  bool Save() override;

  // The stored text of a table (exposed for tests of the format).
  static std::string Serialize(const SettingsValues& values);

 private:
  WebStorageSettingsStore(std::shared_ptr<KeyValueStorage> storage, std::string key)
      : storage_(std::move(storage)), key_(std::move(key)) {}

  std::shared_ptr<KeyValueStorage> storage_;
  std::string key_;
  SettingsValues values_;
};

}  // namespace Platform
