// The in-memory table of typed values that every settings provider reads from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace Platform {

using SettingValue = std::variant<int32_t, float, std::string>;

// Also remembers which entries were written since the last ClearChanged(), so that a
// file provider can write back only those without a second table to keep in step.
class SettingsValues {
 public:
  // Transparent hashing lets string_view lookups skip building a std::string.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept {
      return std::hash<std::string_view>{}(key);
    }
  };

  // Null when the key is absent.
  const SettingValue* Find(std::string_view key) const;
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }

  int32_t GetInt(std::string_view key, int32_t defaultValue) const;
  float GetFloat(std::string_view key, float defaultValue) const;
  std::string GetString(std::string_view key, std::string_view defaultValue) const;

  void SetInt(std::string_view key, int32_t value) { Write(key).value = value; }
  void SetFloat(std::string_view key, float value) { Write(key).value = value; }
  void SetString(std::string_view key, std::string_view value);
  void Set(std::string_view key, SettingValue value) { Write(key).value = std::move(value); }

  // False when the key was absent.
  bool Erase(std::string_view key);
  void Clear();
  size_t Size() const { return values_.size(); }

  using Change = std::pair<const std::string*, const SettingValue*>;
  // The entries written since the last ClearChanged() and still present, in key
  // order. The pointers live until the table is next modified.
  std::vector<Change> ChangedInKeyOrder() const;
  size_t ChangedCount() const { return changedCount_; }
  // Every entry, in key order (providers that write the whole table at once).
  std::vector<Change> AllInKeyOrder() const;
  void ClearChanged();

 private:
  struct Slot {
    SettingValue value;
    bool changed = false;
  };

  // The slot for the key, created if absent and marked as changed.
  Slot& Write(std::string_view key);

  std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>> values_;
  size_t changedCount_ = 0;
};

}  // namespace Platform
