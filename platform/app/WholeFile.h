// Reading a whole input file (a script, a recording) with bounds: only a regular file, and
// only up to a size cap, so that a device, a pipe or a huge file can neither hang nor
// swell a run.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace Platform {

// The bytes of the regular file at `path`, at most `maxBytes` of them. None, with the reason
// in `reason` (for example "it is a directory, not a file" or "it is larger than 64 MiB"),
// when it cannot be opened, is not a regular file (a directory, FIFO, device or socket; a
// FIFO is refused without waiting for a writer), is larger than the cap, or a read fails.
std::optional<std::string> ReadWholeFile(const std::string& path, size_t maxBytes,
                                         std::string* reason);

// "64 MiB", "512 KiB", "100 bytes": a byte count as the reasons above give it.
std::string ByteCountText(size_t bytes);

}  // namespace Platform
