// Stored list indices are outside input: one read that keeps them inside their list.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/engine/Component.h"

namespace Talvo::Game::StoredIndex {

// The int stored under `key` (or `whenAbsent` when there is none), kept within a list of
// `count` entries named `list` ("BulletManager.bulletTemplates"). A value outside the list
// is logged as one error naming the key and the list and is clamped into it; an empty list
// is logged and gives none.
std::optional<int32_t> Read(std::string_view key, int32_t whenAbsent, size_t count,
                            const Platform::Component& owner, std::string_view list);

// The float stored under `key`, or `whenAbsent` when there is none. A stored value that is
// not a finite number within [min, max] (a hand edit, NULL read as NaN, a value from a
// build with other bounds) is logged as one error naming the key and the value, and
// `whenAbsent` is used instead.
float ReadFloat(std::string_view key, float whenAbsent, float min, float max,
                const Platform::Component& owner);

// A commanded float amount truncated toward zero, safe for any value (NaN counts as 0,
// huge values stop at ±1e9).
int64_t Truncate(float value);

// `index` kept within a list of `count` entries (count > 0).
int32_t Clamp(int64_t index, size_t count);

}  // namespace Talvo::Game::StoredIndex
