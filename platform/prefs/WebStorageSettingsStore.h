// WebStorageSettingsStore: the settings store of the browser build. The whole table lives
// as one JSON text under one key of a KeyValueStorage (the page's localStorage), written
// whole at every Save() (the table is small and saves are rare); localStorage writes are
// synchronous, so a Save() that returns true is durable. A stored text that cannot be
// read (damaged, another layout) is kept aside under "<key>.corrupt-<UTC time>",
// reported, and the store starts empty, as with a damaged settings file. A single entry
// that cannot be read costs only itself: it is reported by its key and skipped, the rest
// loads, and the whole text is kept aside as well.
#pragma once

#include <memory>
#include <string>

#include "platform/prefs/KeyValueStorage.h"
#include "platform/prefs/CachedSettingsStore.h"
#include "platform/prefs/SettingsValues.h"

namespace Platform {

class WebStorageSettingsStore final : public CachedSettingsStore {
 public:
  static constexpr int kFormatVersion = 1;

  static std::unique_ptr<WebStorageSettingsStore> Open(std::shared_ptr<KeyValueStorage> storage,
                                                       std::string key);

  const std::string& Key() const { return key_; }

  bool Save() override;

  // The stored text of a table (exposed for tests of the format).
  static std::string Serialize(const SettingsValues& values);

 private:
  WebStorageSettingsStore(std::shared_ptr<KeyValueStorage> storage, std::string key)
      : storage_(std::move(storage)), key_(std::move(key)) {}

  std::shared_ptr<KeyValueStorage> storage_;
  std::string key_;
};

}  // namespace Platform
