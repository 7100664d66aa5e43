// The frame steps of a long run, summed up in fixed memory: a count, a sum, the longest
// step and a histogram of 0.05 ms buckets up to 250 ms, so that a thousand-level soak holds
// as little as one level does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace App {

class FrameTimes {
 public:
  static constexpr double kBucketSeconds = 50e-6;
  static constexpr size_t kBuckets = 5000;  // the last one also holds every longer step

  FrameTimes() : buckets_(kBuckets, 0) {}

  void Add(double seconds);
  size_t count() const { return count_; }
  double sum() const { return sum_; }
  double mean() const { return count_ ? sum_ / static_cast<double>(count_) : 0; }
  double longest() const { return longest_; }
  // The step at rank floor(count × q) of the sorted steps, rounded up to its bucket's end
  // (never past the longest step): at most one bucket above the exact figure. 0 when empty.
  double Quantile(double q) const;

 private:
  std::vector<uint32_t> buckets_;
  size_t count_ = 0;
  double sum_ = 0;
  double longest_ = 0;
};

// One line on the frames a window or off-screen run presented, `times` holding the wall
// time of each: how many, in how long, frames per wall second and the spread of their times.
std::string PresentedFramesReport(const FrameTimes& times);

}  // namespace App
