// Reading stored indices safely.
#include "game/catapult/StoredIndex.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Utility/NumberText.h"
#include "platform/app/Log.h"
#include "platform/prefs/Settings.h"

namespace Talvo::Game::StoredIndex {

using Hestor::Common::Utility::NumberText;

int64_t Truncate(float value) {
  // NaN is the one value unequal to itself. It has to be caught here because std::clamp would pass
  // it through, and converting NaN to an integer is undefined.
  if (!(value == value)) return 0;
  // Clamping comes before the cast, since a float beyond the integer's range cannot be converted
  // safely. The cast drops the fraction: 2.7 gives 2 and -2.7 gives -2.
  return static_cast<int64_t>(std::clamp(value, -1e9f, 1e9f));
}

// A count of 0 would put the upper bound at -1, below the lower one, which std::clamp does not
// allow. With five entries, 7 becomes 4 and -3 becomes 0.
int32_t Clamp(int64_t index, size_t count) {
  return static_cast<int32_t>(std::clamp<int64_t>(index, 0, static_cast<int64_t>(count) - 1));
}

std::optional<int32_t> Read(std::string_view key, int32_t whenAbsent, size_t count,
                            const Platform::Component& owner, std::string_view list) {
  Platform::SettingsStore& store = Platform::Settings::Current();
  // The default goes through the same range check as a stored value.
  const int32_t value = store.HasKey(key) ? store.GetInt(key, whenAbsent) : whenAbsent;
  // Must come before Clamp, which needs at least one entry.
  if (count == 0) {
    Platform::Log::Error("Failed to restore '" + std::string(key) + "' on '" + owner.name() +
                         "': " + std::string(list) + " is empty.");
    return std::nullopt;
  }
  const int32_t clamped = Clamp(value, count);
  // Only the returned value is corrected. The setting keeps its old number, so the error is logged
  // again on later reads until something overwrites the key.
  if (clamped != value) {
    Platform::Log::Error("Failed to restore '" + std::string(key) + "' on '" + owner.name() +
                         "': the stored " + NumberText::Integer(value) + " is outside " +
                         std::string(list) + " (" +
                         NumberText::Integer(static_cast<int64_t>(count)) + " entries); using " +
                         NumberText::Integer(clamped) + ".");
  }
  return clamped;
}

float ReadFloat(std::string_view key, float whenAbsent, float min, float max,
                const Platform::Component& owner) {
  Platform::SettingsStore& store = Platform::Settings::Current();
  if (!store.HasKey(key)) return whenAbsent;
  const float value = store.GetFloat(key, whenAbsent);
  // Both bounds are accepted. A value outside them is replaced by the default, not pulled to the
  // nearest bound as Read does: with a range of 0 to 1000 and a default of 0, a stored 1200 gives
  // 0.
  if (std::isfinite(value) && value >= min && value <= max) return value;
  Platform::Log::Error("Failed to restore '" + std::string(key) + "' on '" + owner.name() +
                       "': the stored " + NumberText::Float(value) + " is not a number from " +
                       NumberText::Float(min) + " to " + NumberText::Float(max) + "; using " +
                       NumberText::Float(whenAbsent) + ".");
  return whenAbsent;
}

}  // namespace Talvo::Game::StoredIndex
