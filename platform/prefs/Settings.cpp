// Ownership of the application-wide settings store.
#include "platform/prefs/Settings.h"

#include <utility>

#include "platform/prefs/MemorySettingsStore.h"

namespace Platform {
namespace {

// Holds the one process-wide store in a function-local static, built on first use, so even a call
// made during static initialisation finds one; Install() and ResetForTests() replace the store
// that Current() dereferences.
std::unique_ptr<SettingsStore>& Installed() {
  static std::unique_ptr<SettingsStore> store = std::make_unique<MemorySettingsStore>();
  return store;
}

}  // namespace

SettingsStore& Settings::Current() {
  return *Installed();
}

void Settings::Install(std::unique_ptr<SettingsStore> store) {
  Installed() = store ? std::move(store) : std::make_unique<MemorySettingsStore>();
}

void Settings::ResetForTests() {
  Installed() = std::make_unique<MemorySettingsStore>();
}

}  // namespace Platform
