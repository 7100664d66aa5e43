// Counts every heap allocation of a benchmark program (the program links
// vr_bench_allocation_counter, which replaces operator new/delete), so that "allocates
// nothing" is measured rather than assumed.
#pragma once

#include <cstdint>

namespace Bench {

uint64_t AllocationCount();

}  // namespace Bench
