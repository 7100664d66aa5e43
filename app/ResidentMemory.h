// The process's resident memory, for the soak run's report (desktop only).
#pragma once

#include <optional>

namespace App {

// Resident set size in mebibytes; none where the system does not say.
std::optional<double> ResidentMegabytes();

}  // namespace App
