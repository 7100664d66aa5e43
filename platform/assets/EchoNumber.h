// How an error message echoes a number found in a data file.
#pragma once

#include <string>
#include <string_view>

namespace Platform {

// Whole up to 40 characters, else its start and its length, so that a huge value in a file
// does not become a huge log line.
std::string EchoNumber(std::string_view text);

}  // namespace Platform
