// Limits on the size and shape of one data file. No shipped file comes near them (the
// largest has 153 objects, 9 components on one object, nesting 11 deep, a 78-character
// string); they keep a mistaken or hostile file from making every level slow or huge.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/assets/JsonValue.h"
#include "platform/assets/LoadError.h"

namespace Platform {

struct DataLimits {
  static constexpr size_t kFileBytes = size_t{32} << 20;
  static constexpr size_t kObjectsPerFile = 2000;
  static constexpr size_t kComponentsPerObject = 32;
  static constexpr size_t kListLength = 4096;
  static constexpr size_t kMembersPerObject = 256;
  static constexpr size_t kStringLength = 4096;
  static constexpr size_t kNesting = 32;
};

// The first limit the document of `file` goes past, as a load error naming its JSON path,
// or none.
std::optional<LoadError> CheckDataLimits(const JsonValue& root, const std::string& file);

}  // namespace Platform
