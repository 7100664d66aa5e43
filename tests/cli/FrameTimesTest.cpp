// The soak's frame statistics: in fixed memory, yet within one bucket of the exact figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/FrameTimes.h"

namespace {

struct Series {
  const char* name;
  std::vector<double> steps;
};

std::vector<double> Mixed() {
  // Mostly 16.7 ms with stalls of up to 300 ms (past the histogram's last bucket).
  std::vector<double> steps;
  uint32_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    state = state * 1664525u + 1013904223u;
    const double r = static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
    steps.push_back(r < 0.97 ? 0.0166 + r * 0.0001 : 0.02 + (r - 0.97) * 9.3);
  }
  return steps;
}

TEST(FrameTimesTest, MeanAndQuantilesMatchTheSortedStepsWithinABucket) {
  const Series cases[] = {
      {"fixed step", std::vector<double>(5000, 1.0 / 60)},
      {"one step", {0.004}},
      {"mixed with stalls", Mixed()},
  };
  for (const Series& c : cases) {
    SCOPED_TRACE(c.name);
    App::FrameTimes times;
    double sum = 0;
    for (double s : c.steps) {
      times.Add(s);
      sum += s;
    }
    std::vector<double> sorted = c.steps;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(times.count(), c.steps.size());
    EXPECT_NEAR(times.mean(), sum / static_cast<double>(c.steps.size()), 1e-12);
    EXPECT_EQ(times.longest(), sorted.back());
    for (double q : {0.0, 0.5, 0.99, 1.0}) {
      const double exact =
          sorted[std::min(sorted.size() - 1, static_cast<size_t>(sorted.size() * q))];
      const double approx = times.Quantile(q);
      EXPECT_GE(approx, exact) << "q " << q;
      // Past the last bucket the figure is the longest step.
      const double slack =
          exact >= App::FrameTimes::kBucketSeconds * (App::FrameTimes::kBuckets - 1)
              ? sorted.back() - exact
              : App::FrameTimes::kBucketSeconds;
      EXPECT_LE(approx, exact + slack + 1e-12) << "q " << q;
    }
  }
  EXPECT_EQ(App::FrameTimes().Quantile(0.99), 0);
}

// Frames per wall second come from the frames' own times, so a run whose frames were
// queued faster than they were drawn cannot report more than were shown.
TEST(FrameTimesTest, PresentedFramesReportCountsFramesPerWallSecondOfTheirTimes) {
  App::FrameTimes times;
  for (int i = 0; i < 90; ++i) times.Add(0.001);
  for (int i = 0; i < 10; ++i) times.Add(0.010);
  const std::string line = App::PresentedFramesReport(times);
  EXPECT_NE(line.find("100 in 0.190 s of wall time, 526.3 per second"), std::string::npos) << line;
  EXPECT_NE(line.find("median 1.0"), std::string::npos) << line;
  EXPECT_NE(line.find("p99 10.00 ms, longest 10.00 ms"), std::string::npos) << line;
  EXPECT_NE(App::PresentedFramesReport({}).find("0 in 0.000 s of wall time, 0.0 per second"),
            std::string::npos);
}

}  // namespace
