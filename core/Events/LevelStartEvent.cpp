// The current-level provider of the level-start event.
#include "core/Events/LevelStartEvent.h"

#include <utility>

#include "core/Core/HestorCommonException.h"
#include "core/Utility/ObjectSummary.h"

namespace Talvo::Hestor::Common {
namespace {

// Keeps the one installed provider in a function-local static, which is built empty on first use,
// so a provider can be set even while other statics are still being initialised. CurrentLevel
// calls whatever was installed last and throws while the slot is empty.
LevelStartEvent::CurrentLevelProvider& Provider() {
  static LevelStartEvent::CurrentLevelProvider provider;
  return provider;
}

}  // namespace

LevelStartEvent LevelStartEvent::CurrentLevel() {
  if (!Provider()) {
    throw Core::HestorCommonException(
        "Failed to read 'LevelStartEvent.CurrentLevel': no level loader is installed. The "
        "level system installs one when its LevelServiceLocator is bootstrapped.");
  }
  // The first call fetches the slot and the second runs the function in it.
  return Provider()();
}

void LevelStartEvent::SetCurrentLevelProvider(CurrentLevelProvider provider) {
  Provider() = std::move(provider);
}

std::string LevelStartEvent::ToString() const {
  return Utility::ObjectSummary::RecordText(HestorFormattedName, *this);
}

}  // namespace Talvo::Hestor::Common
