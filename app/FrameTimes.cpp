// Frame-step statistics in fixed memory.
#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace App {

void FrameTimes::Add(double seconds) {
  // A bad step still counts as a frame, of length 0. NaN must not reach the cast below, where its
  // conversion would be undefined.
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  const double slot = std::floor(seconds / kBucketSeconds);
  // Compared as doubles before the cast, so an enormous step lands in the last bucket without
  // overflowing.
  const size_t index =
      slot >= static_cast<double>(kBuckets - 1) ? kBuckets - 1 : static_cast<size_t>(slot);
  ++buckets_[index];
  ++count_;
  sum_ += seconds;
  longest_ = std::max(longest_, seconds);
}

double FrameTimes::Quantile(double q) const {
  if (count_ == 0) return 0;
  const double clamped = std::clamp(q, 0.0, 1.0);
  // A zero-based rank: with 10 steps, q = 0.5 gives 5, the sixth shortest; q = 1 gives 10, cut to
  // 9.
  const size_t rank =
      std::min(count_ - 1, static_cast<size_t>(static_cast<double>(count_) * clamped));
  size_t seen = 0;
  // Walks up to the bucket holding that rank and returns its upper edge, capped at the longest
  // step seen.
  for (size_t i = 0; i < kBuckets; ++i) {
    seen += buckets_[i];
    // The last bucket is open-ended: its steps reach up to the longest one.
    if (seen > rank)
      return i == kBuckets - 1 ? longest_
                               : std::min(static_cast<double>(i + 1) * kBucketSeconds, longest_);
  }
  return longest_;
}

std::string PresentedFramesReport(const FrameTimes& times) {
  const double wall = times.sum();
  char line[256];
  std::snprintf(line, sizeof(line),
                "presented frames: %zu in %.3f s of wall time, %.1f per second; frame time mean "
                "%.2f ms, median %.2f ms, p90 %.2f ms, p99 %.2f ms, longest %.2f ms\n",
                times.count(), wall, wall > 0 ? static_cast<double>(times.count()) / wall : 0.0,
                1000 * times.mean(), 1000 * times.Quantile(0.5), 1000 * times.Quantile(0.9),
                1000 * times.Quantile(0.99), 1000 * times.longest());
  return line;
}

}  // namespace App
