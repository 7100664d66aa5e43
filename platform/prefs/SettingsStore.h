// The settings store game code reads and writes: typed values under string keys.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

// Every provider keeps its values in memory, so reads and writes are cheap enough for
// a frame; only Save() touches storage. A key holds one type at a time: writing a
// value of another type replaces it, and reading it as another type yields the
// default, never a conversion. Not thread-safe: it belongs to the main thread.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  virtual bool HasKey(std::string_view key) const = 0;

  virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") const = 0;

  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // Makes every write so far durable. On failure it logs an error, keeps the writes
  // in memory for the next Save() and returns false; it never throws.
  virtual bool Save() = 0;

 protected:
  SettingsStore() = default;
  SettingsStore(const SettingsStore&) = default;
  SettingsStore& operator=(const SettingsStore&) = default;
};

}  // namespace Platform
