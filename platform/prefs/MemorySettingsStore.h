// A settings store that lives only in memory: the default before a file store is
// installed, and the provider tests use.
#pragma once

#include "platform/prefs/CachedSettingsStore.h"

namespace Platform {

class MemorySettingsStore final : public CachedSettingsStore {
 public:
  // Nothing outlives the process, so there is nothing to flush.
  bool Save() override { return true; }
};

}  // namespace Platform
