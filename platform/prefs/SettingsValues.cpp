// Typed lookups and change tracking over the in-memory settings table.
#include "platform/prefs/SettingsValues.h"

#include <algorithm>

namespace Platform {

// Keeps each key's value next to a changed flag, with a running count of the flags that are set.
// Setters go through Write(), which creates and flags the slot before the caller stores the value;
// typed getters go through Find() and fall back to the default on a missing key or another type.
// Erase(), Clear() and ClearChanged() adjust entries and count together, so changedCount_ stays
// equal to the number of flagged slots.
const SettingValue* SettingsValues::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second.value;
}

int32_t SettingsValues::GetInt(std::string_view key, int32_t defaultValue) const {
  const SettingValue* value = Find(key);
  const int32_t* typed = value ? std::get_if<int32_t>(value) : nullptr;
  return typed ? *typed : defaultValue;
}

float SettingsValues::GetFloat(std::string_view key, float defaultValue) const {
  const SettingValue* value = Find(key);
  const float* typed = value ? std::get_if<float>(value) : nullptr;
  return typed ? *typed : defaultValue;
}

std::string SettingsValues::GetString(std::string_view key, std::string_view defaultValue) const {
  const SettingValue* value = Find(key);
  const std::string* typed = value ? std::get_if<std::string>(value) : nullptr;
  return typed ? *typed : std::string(defaultValue);
}

SettingsValues::Slot& SettingsValues::Write(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) it = values_.emplace(std::string(key), Slot{}).first;
  // Counts a key once however often it is written: two writes to one new key leave changedCount_
  // at 1.
  if (!it->second.changed) {
    it->second.changed = true;
    ++changedCount_;
  }
  // The reference survives later inserts, because unordered_map does not move its elements when it
  // rehashes, but not the erasure of this key.
  return it->second;
}

void SettingsValues::SetString(std::string_view key, std::string_view value) {
  Slot& slot = Write(key);
  // Reuse the existing buffer when a string is overwritten by a string.
  if (auto* text = std::get_if<std::string>(&slot.value)) {
    text->assign(value);
  } else {
    slot.value = std::string(value);
  }
}

bool SettingsValues::Erase(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return false;
  // A flagged entry takes its count with it; otherwise ChangedCount() would stay above zero with
  // nothing left to write.
  if (it->second.changed) --changedCount_;
  values_.erase(it);
  return true;
}

void SettingsValues::Clear() {
  values_.clear();
  changedCount_ = 0;
}

std::vector<SettingsValues::Change> SettingsValues::ChangedInKeyOrder() const {
  std::vector<Change> changes;
  changes.reserve(changedCount_);
  for (const auto& [key, slot] : values_)
    if (slot.changed) changes.emplace_back(&key, &slot.value);
  std::sort(changes.begin(), changes.end(),
            [](const Change& a, const Change& b) { return *a.first < *b.first; });
  return changes;
}

std::vector<SettingsValues::Change> SettingsValues::AllInKeyOrder() const {
  std::vector<Change> all;
  all.reserve(values_.size());
  for (const auto& [key, slot] : values_) all.emplace_back(&key, &slot.value);
  std::sort(all.begin(), all.end(),
            [](const Change& a, const Change& b) { return *a.first < *b.first; });
  return all;
}

void SettingsValues::ClearChanged() {
  if (changedCount_ == 0) return;
  for (auto& entry : values_) entry.second.changed = false;
  changedCount_ = 0;
}

}  // namespace Platform
