// The stored form of the shared random generator's state: compact JSON with the four
// state words as signed 32-bit integers, {"s0":1,"s1":-2,"s2":3,"s3":4}.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/app/Random.h"

namespace Talvo::Hestor::Common::LevelManagement::Loaders {

class RandomStateText {
 public:
  RandomStateText() = delete;

  static std::string Write(const Platform::Random::State& state);
  // The state, or none with the reason in `error` (for a message naming the stored key).
  static std::optional<Platform::Random::State> Parse(std::string_view text, std::string& error);
};

}  // namespace Talvo::Hestor::Common::LevelManagement::Loaders
