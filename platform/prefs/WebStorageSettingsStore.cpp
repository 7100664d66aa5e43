// Reading, writing and recovering the web settings store's one stored text.
#include "platform/prefs/WebStorageSettingsStore.h"

#include <cmath>
#include <ctime>
#include <exception>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "platform/app/Log.h"

namespace Platform {

namespace {

// The same JSON type as the data layer's (platform/assets/Json.h), so that the browser build
// carries one instance of the library's code, not two.
using Json = nlohmann::ordered_json;

// Keeps a settings table in memory and stores it as one JSON text under one key of a
// KeyValueStorage. Open() reads the text and Parse() turns it into a table, entry by entry,
// through ReadValue(); a text that Parse() refuses is copied under a time-stamped key and the
// store starts empty. Getters, setters and deletes touch only the table, so changes reach the
// storage only when Save() serializes it whole. MemoryKeyValueStorage holds its entries in memory
// and can be made to fail one write.
std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  size_t length = std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return std::string(text, length);
}

// Floats that JSON has no number for are written as words.
Json FloatJson(float f) {
  // dump() would write NaN or an infinity as null, which ReadValue() refuses, and one refused
  // value makes Parse() refuse the whole text.
  if (std::isnan(f)) return Json{{"f", "NaN"}};
  if (std::isinf(f)) return Json{{"f", f > 0 ? "Infinity" : "-Infinity"}};
  return Json{{"f", f}};
}

// One stored value, or the reason it is not one.
bool ReadValue(const Json& v, SettingValue& out, std::string& why) {
  if (!v.is_object() || v.size() != 1) {
    why = "expected an object with one of \"i\", \"f\" or \"s\"";
    return false;
  }
  if (auto i = v.find("i"); i != v.end()) {
    // A number past int64 arrives as unsigned; reading it as signed would wrap it.
    bool fits = i->is_number_unsigned() ? i->get<uint64_t>() <= uint64_t{INT32_MAX}
                : i->is_number_integer()
                    ? i->get<int64_t>() >= INT32_MIN && i->get<int64_t>() <= INT32_MAX
                    : false;
    if (!fits) {
      why = "\"i\" is not a 32-bit integer";
      return false;
    }
    out = static_cast<int32_t>(i->get<int64_t>());
    return true;
  }
  if (auto f = v.find("f"); f != v.end()) {
    if (f->is_number()) {
      out = f->get<float>();
      return true;
    }
    if (f->is_string()) {
      const std::string word = f->get<std::string>();
      if (word == "NaN") out = std::nanf("");
      else if (word == "Infinity") out = INFINITY;
      else if (word == "-Infinity") out = -INFINITY;
      else {
        why = "\"f\" is neither a number nor NaN or an infinity";
        return false;
      }
      return true;
    }
    why = "\"f\" is not a number";
    return false;
  }
  if (auto s = v.find("s"); s != v.end() && s->is_string()) {
    out = s->get<std::string>();
    return true;
  }
  why = "expected an object with one of \"i\", \"f\" or \"s\"";
  return false;
}

// The table of a stored text; false with the reason when the text is not one. An entry
// that is not a value is left out and listed in `badEntries` with its reason.
bool Parse(const std::string& text, SettingsValues& values,
           std::vector<std::pair<std::string, std::string>>& badEntries, std::string& why) {
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    why = "it is not valid JSON";
    return false;
  }
  if (!doc.is_object() || !doc.contains("version") || !doc.contains("values") ||
      !doc["values"].is_object()) {
    why = "expected {\"version\": 1, \"values\": {...}}";
    return false;
  }
  if (doc["version"] != WebStorageSettingsStore::kFormatVersion) {
    why = "it was written in format " + doc["version"].dump() + ", this build reads " +
          std::to_string(WebStorageSettingsStore::kFormatVersion);
    return false;
  }
  for (const auto& [key, v] : doc["values"].items()) {
    SettingValue value;
    std::string problem;
    if (ReadValue(v, value, problem)) {
      values.Set(key, std::move(value));
    } else {
      badEntries.emplace_back(key, problem);
    }
  }
  return true;
}

}  // namespace

std::string WebStorageSettingsStore::Serialize(const SettingsValues& values) {
  Json table = Json::object();
  for (const auto& [key, value] : values.AllInKeyOrder()) {
    if (const int32_t* i = std::get_if<int32_t>(value)) table[*key] = Json{{"i", *i}};
    else if (const float* f = std::get_if<float>(value)) table[*key] = FloatJson(*f);
    else table[*key] = Json{{"s", std::get<std::string>(*value)}};
  }
  // Insertion-ordered: the keys go in the order a sorted map wrote them, so the text is as
  // earlier builds stored it.
  return Json{{"values", table}, {"version", kFormatVersion}}.dump();
}

std::unique_ptr<WebStorageSettingsStore> WebStorageSettingsStore::Open(
    std::shared_ptr<KeyValueStorage> storage, std::string key) {
  if (!storage) return nullptr;
  std::unique_ptr<WebStorageSettingsStore> store(
      new WebStorageSettingsStore(std::move(storage), std::move(key)));
  std::optional<std::string> text = store->storage_->Get(store->key_);
  if (!text) return store;
  std::string why;
  SettingsValues loaded;
  std::vector<std::pair<std::string, std::string>> badEntries;
  const bool readable = Parse(*text, loaded, badEntries, why);
  if (readable && badEntries.empty()) {
    store->values_ = std::move(loaded);
    return store;
  }
  // Kept aside, never lost: a later build (or a person) may still read it.
  const std::string aside = store->key_ + ".corrupt-" + UtcStamp();
  std::string error;
  const bool kept = store->storage_->Set(aside, *text, error);
  if (readable) {
    for (const auto& [entry, problem] : badEntries)
      Log::Error("Failed to load setting '" + entry + "' from '" + store->key_ + "': " + problem +
                 ". The setting is ignored.");
    if (kept) {
      Log::Info("The settings text as it was stored is kept as '" + aside + "'.");
    } else {
      Log::Warning("Failed to keep the settings text as '" + aside + "': " + error +
                   ". The old text stays until the next save.");
    }
    store->values_ = std::move(loaded);
    store->values_.ClearChanged();
    return store;
  }
  if (kept) {
    Log::Error("Failed to open settings store '" + store->key_ + "': " + why +
               ". It was kept as '" + aside + "' and the game starts with fresh settings.");
  } else {
    Log::Error("Failed to open settings store '" + store->key_ + "': " + why +
               ", and keeping it as '" + aside + "' failed too (" + error +
               "). The game starts with fresh settings; the old text stays until the next save.");
  }
  return store;
}

// Writes the whole table even when nothing changed, so a deleted key needs no record: it is simply
// absent from the next text.
bool WebStorageSettingsStore::Save() {
  std::string error, text;
  try {
    text = Serialize(values_);
  } catch (const std::exception& e) {
    // Only text that is not UTF-8 gets here; JSON cannot hold it.
    Log::Error("Failed to save settings store '" + key_ + "': " + e.what() +
               ". The changes are kept for the next save.");
    return false;
  }
  if (!storage_->Set(key_, text, error)) {
    Log::Error("Failed to save settings store '" + key_ + "': " + error +
               ". The changes are kept for the next save.");
    return false;
  }
  return true;
}

std::optional<std::string> MemoryKeyValueStorage::Get(const std::string& key) const {
  auto it = entries_.find(key);
  // Keeps a missing key distinct from one that holds an empty text.
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

bool MemoryKeyValueStorage::Set(const std::string& key, const std::string& value,
                                std::string& error) {
  // A pending failure is used up by one call and leaves the entry as it was, so a retry goes
  // through.
  if (failNext_) {
    error = *failNext_;
    failNext_.reset();
    return false;
  }
  entries_[key] = value;
  return true;
}

}  // namespace Platform
