// The framework's stored progression entries.
#include "core/Prefs/PrefsGateway.h"

#include <string>

namespace Talvo::Hestor::Common::Core {

namespace {
// Builds each entry once, as a function-local static, and hands out a reference to it, so callers
// share one OnValueSet per entry. KeyOf joins prefix and name, as in
// "Talvo.Hestor.Common__DidCompleteAtLeastOnce"; changing either part leaves values stored under
// the old key unread.
std::string KeyOf(std::string_view name) {
  return std::string(PrefsGateway::PrefsKeyPrefix) + std::string(name);
}
}  // namespace

PrefsUtils::PrefsEntryInt& PrefsGateway::LevelManagement::LastSuccessfulLevelIndex() {
  static PrefsUtils::PrefsEntryInt entry(KeyOf("LastSuccessfulLevelIndex"), -1);
  return entry;
}

PrefsUtils::PrefsEntryBool& PrefsGateway::LevelManagement::DidCompleteAtLeastOnce() {
  static PrefsUtils::PrefsEntryBool entry(KeyOf("DidCompleteAtLeastOnce"), false);
  return entry;
}

PrefsUtils::PrefsEntryInt& PrefsGateway::LevelManagement::LastSuccessfulVirtualLevelIndex() {
  static PrefsUtils::PrefsEntryInt entry(KeyOf("LastSuccessfulVirtualLevelIndex"), -1);
  return entry;
}

// An entry added to LevelManagement needs its line here too, or callbacks from one test stay for
// the next.
void PrefsGateway::ResetForTests() {
  LevelManagement::LastSuccessfulLevelIndex().OnValueSet.Clear();
  LevelManagement::DidCompleteAtLeastOnce().OnValueSet.Clear();
  LevelManagement::LastSuccessfulVirtualLevelIndex().OnValueSet.Clear();
}

}  // namespace Talvo::Hestor::Common::Core
