// The write pattern the crash child runs and the crash tests replay as the expectation.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/MemorySettingsStore.h"
#include "platform/prefs/SettingsStore.h"

namespace CrashScenario {

constexpr int kKeys = 300;
constexpr int kBursts = 3;

inline std::string Key(const char* group, int i) {
  return std::string(group) + "/" + std::to_string(i);
}

// Burst 1 fills three groups of keys; burst 2 overwrites, retypes, deletes and adds
// keys (so its save has upserts and deletes); burst 3 empties the store and writes a
// few keys back. `afterWrite(n)` runs after the n-th write of the burst (from 1).
inline void WriteBurst(Platform::SettingsStore& store, int burst,
                       const std::function<void(int)>& afterWrite = {}) {
  int writes = 0;
  auto done = [&] {
    if (afterWrite) afterWrite(++writes);
  };
  for (int i = 0; i < kKeys; ++i) {
    if (burst == 1) {
      store.SetInt(Key("int", i), i * 7 - 1000);
      done();
      store.SetFloat(Key("float", i), static_cast<float>(i) * 0.25f);
      done();
      store.SetString(Key("text", i), "text " + std::to_string(i) + std::string(64, '.'));
      done();
    } else if (burst == 2) {
      if (i % 2 == 0) {
        store.SetInt(Key("int", i), -i);
        done();
      }
      if (i % 3 == 0) {
        store.SetString(Key("float", i), "was a float " + std::to_string(i));
        done();
      }
      if (i % 5 == 0) {
        store.DeleteKey(Key("text", i));
        done();
      }
      if (i % 4 == 0) {
        store.SetFloat(Key("new", i), static_cast<float>(i) + 0.5f);
        done();
      }
    } else if (burst == 3) {
      if (i == 0) {
        store.DeleteAll();
        done();
      }
      if (i % 10 == 0) {
        store.SetInt(Key("new", i), i);
        done();
      }
    }
  }
}

// Every key any burst touches.
inline std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (const char* group : {"int", "float", "text", "new"})
    for (int i = 0; i < kKeys; ++i) keys.push_back(Key(group, i));
  return keys;
}

// What the store holds once the first `bursts` bursts are written.
inline std::unique_ptr<Platform::MemorySettingsStore> After(int bursts) {
  auto store = std::make_unique<Platform::MemorySettingsStore>();
  for (int burst = 1; burst <= bursts; ++burst) WriteBurst(*store, burst);
  return store;
}

}  // namespace CrashScenario
