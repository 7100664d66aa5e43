// The page's localStorage behind KeyValueStorage (browser build only). Where the page
// has none (node, or storage turned off), an object of the page stands in for it.
#include <emscripten/emscripten.h>

#include <cstdlib>

#include "platform/prefs/KeyValueStorage.h"

namespace {

// clang-format off
EM_JS(char*, vr_storage_get, (const char* key), {
  var store = (typeof localStorage !== "undefined" && localStorage) ||
              (globalThis.vrStorageStandIn = globalThis.vrStorageStandIn || new Map());
  var k = UTF8ToString(key);
  var v = store instanceof Map ? store.get(k) : store.getItem(k);
  if (v === null || v === undefined) return 0;
  var size = lengthBytesUTF8(v) + 1;
  var out = _malloc(size);
  stringToUTF8(v, out, size);
  return out;
});

// 0 on success, else a malloc'ed reason.
EM_JS(char*, vr_storage_set, (const char* key, const char* value), {
  var store = (typeof localStorage !== "undefined" && localStorage) ||
              (globalThis.vrStorageStandIn = globalThis.vrStorageStandIn || new Map());
  try {
    if (store instanceof Map) store.set(UTF8ToString(key), UTF8ToString(value));
    else store.setItem(UTF8ToString(key), UTF8ToString(value));
    // Reaches C++ as a null pointer, which Set takes as success.
    return 0;
  } catch (e) {
    // setItem throws when the quota is full, for example. A thrown value without a name is turned
    // into text as it is.
    var why = String(e && e.name ? e.name + ": " + e.message : e);
    var size = lengthBytesUTF8(why) + 1;
    // Allocated on the module's heap with room for the terminating zero, so the C++ caller must
    // release it with free.
    var out = _malloc(size);
    stringToUTF8(why, out, size);
    return out;
  }
});

EM_JS(void, vr_storage_remove, (const char* key), {
  var store = (typeof localStorage !== "undefined" && localStorage) || globalThis.vrStorageStandIn;
  if (!store) return;
  if (store instanceof Map) store.delete(UTF8ToString(key));
  else store.removeItem(UTF8ToString(key));
});
// clang-format on

class BrowserStorage final : public Platform::KeyValueStorage {
 public:
  std::optional<std::string> Get(const std::string& key) const override {
    char* value = vr_storage_get(key.c_str());
    // Null means the key is absent. A stored empty string still gets a one-byte allocation, so it
    // comes back as an empty value and not as nullopt.
    if (!value) return std::nullopt;
    std::string out(value);
    std::free(value);
    return out;
  }
  bool Set(const std::string& key, const std::string& value, std::string& error) override {
    char* why = vr_storage_set(key.c_str(), value.c_str());
    if (!why) return true;
    // The text must be copied before the buffer is freed; error is left untouched on success.
    error = why;
    std::free(why);
    return false;
  }
  void Remove(const std::string& key) override { vr_storage_remove(key.c_str()); }
};

}  // namespace

namespace Platform {

// Each call makes a new object, but they all reach the same page store, since the class has no
// fields of its own.
std::shared_ptr<KeyValueStorage> BrowserLocalStorage() {
  return std::make_shared<BrowserStorage>();
}

}  // namespace Platform
