// The JSON type the data layer writes with (nlohmann/json, insertion-ordered so that fields
// come out in declaration order). Files are read with JsonDocument (JsonValue.h).
#pragma once

#include <nlohmann/json.hpp>

namespace Platform {

using Json = nlohmann::ordered_json;

}  // namespace Platform
