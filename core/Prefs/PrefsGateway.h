// The framework's own stored values, grouped by area; keys begin with
// "Talvo.Hestor.Common__".
#pragma once

#include <string_view>

#include "core/Prefs/PrefsEntryBool.h"
#include "core/Prefs/PrefsEntryInt.h"

namespace Talvo::Hestor::Common::Core {

class PrefsGateway {
 public:
  PrefsGateway() = delete;

  static constexpr std::string_view PrefsKeyPrefix = "Talvo.Hestor.Common__";

  // The progression shared by the level loader and the progression manager. Each entry
  // is created on first use.
  class LevelManagement {
   public:
    LevelManagement() = delete;

    // Default -1.
    static PrefsUtils::PrefsEntryInt& LastSuccessfulLevelIndex();
    // Default false.
    static PrefsUtils::PrefsEntryBool& DidCompleteAtLeastOnce();
    // Default -1.
    static PrefsUtils::PrefsEntryInt& LastSuccessfulVirtualLevelIndex();
  };

  // Clears the callbacks that tests added to the entries (the stored values belong to
  // the settings store, which tests reset on their own).
  static void ResetForTests();
};

}  // namespace Talvo::Hestor::Common::Core
