// KeyValueStorage: a synchronous string store under string keys, as the browser's
// localStorage is; the web settings store keeps its whole table in one entry of it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Platform {

class KeyValueStorage {
 public:
  virtual ~KeyValueStorage() = default;
  virtual std::optional<std::string> Get(const std::string& key) const = 0;
  // False, with the reason in `error` (a full quota, storage turned off), when nothing
  // was written; a write that returns true is durable.
  virtual bool Set(const std::string& key, const std::string& value, std::string& error) = 0;
  virtual void Remove(const std::string& key) = 0;
};

// An in-memory stand-in (tests, and node where there is no localStorage).
class MemoryKeyValueStorage final : public KeyValueStorage {
 public:
  std::optional<std::string> Get(const std::string& key) const override;
  bool Set(const std::string& key, const std::string& value, std::string& error) override;
  void Remove(const std::string& key) override { entries_.erase(key); }

  // Makes the next Set fail with `reason` (tests of a full quota).
  void FailNextWrite(std::string reason) { failNext_ = std::move(reason); }
  const std::map<std::string, std::string>& entries() const { return entries_; }

 private:
  std::map<std::string, std::string> entries_;
  std::optional<std::string> failNext_;
};

// The page's window.localStorage (a stand-in object where the page has none, as under
// node). Only in the browser build.
std::shared_ptr<KeyValueStorage> BrowserLocalStorage();

}  // namespace Platform
