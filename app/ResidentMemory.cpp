// Reads /proc/self/statm on Linux; elsewhere there is no figure.
#include "app/ResidentMemory.h"

#include <cstdio>

#if defined(__linux__)
#include <unistd.h>
#endif

namespace App {

// Multiplies the second number of statm, the count of resident pages, by the page size and scales
// to mebibytes: 2,560 pages of 4,096 bytes give 10.0.
std::optional<double> ResidentMegabytes() {
#if defined(__linux__)
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return std::nullopt;
  unsigned long long size = 0, resident = 0;
  const int read = std::fscanf(f, "%llu %llu", &size, &resident);
  std::fclose(f);
  if (read != 2) return std::nullopt;
  const long page = sysconf(_SC_PAGESIZE);
  return static_cast<double>(resident) * static_cast<double>(page) / (1024.0 * 1024.0);
#else
  return std::nullopt;
#endif
}

}  // namespace App
