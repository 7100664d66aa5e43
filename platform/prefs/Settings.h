// The application-wide settings store that game code reaches without plumbing.
#pragma once

#include <memory>

#include "platform/prefs/SettingsStore.h"

namespace Platform {

// Start-up installs the file store; until then (and in tests) an in-memory store
// answers, so Current() always has a store behind it. A reference from Current() is
// valid until the next Install() or ResetForTests().
class Settings {
 public:
  static SettingsStore& Current();

  // Takes ownership; null installs a fresh in-memory store.
  static void Install(std::unique_ptr<SettingsStore> store);

  // Back to an empty in-memory store.
  static void ResetForTests();
};

}  // namespace Platform
