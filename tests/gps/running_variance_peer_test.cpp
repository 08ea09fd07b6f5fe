// The position page's running mean and spread against Python's statistics
// module (exact fractions inside) on the same values: fixes a hair apart at
// high latitudes, where the spread is a billionth of the values themselves,
// and seeded random series across the whole range of latitudes, longitudes
// and HDOP values. Native build only (python3 is a Linux program).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "field/running_variance.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

std::string Exact(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

TEST(RunningVariancePeer, MeanAndSpreadAsPythonStatistics) {
  ZELKOR_REQUIRE_PEER(test_support::DebianPython() + " -c 'import statistics'");
  std::vector<std::vector<double>> series;
  // 100 fixes at 71 degrees, one of them 0.0001 minutes off: the spread is
  // 0.0000099 minutes (the sum of squares gave 0.000190).
  std::vector<double> fixes(100, -71.1762533);
  fixes[37] -= 0.0001 / 60;
  series.push_back(fixes);
  std::mt19937_64 rng(4711);
  std::uniform_real_distribution<double> centre(-180, 180), unit(-1, 1), exponent(-9, 1);
  std::uniform_int_distribution<int> count(2, 300);
  for (int i = 0; i < 300; ++i) {
    // Spreads from 1e-9 to 10 around anything from -180 to 180, and HDOP-like
    // values near 1.
    const double at = i % 5 == 0 ? 1 + unit(rng) * 0.5 : centre(rng), width = std::pow(10.0, exponent(rng));
    std::vector<double> values(count(rng));
    for (double& v : values) v = at + width * unit(rng);
    series.push_back(values);
  }
  std::string input;
  for (const auto& values : series) {
    for (double v : values) input += Exact(v) + " ";
    input += "\n";
  }
  const auto out = test_support::RunPython(
      "import sys, statistics\n"
      "for line in sys.stdin:\n"
      "    v = [float(w) for w in line.split()]\n"
      "    print(repr(statistics.mean(v)), repr(statistics.pstdev(v)))\n",
      input);
  ASSERT_TRUE(out.has_value());
  const std::vector<std::string> lines = test_support::SplitLines(*out);
  ASSERT_EQ(lines.size(), series.size());
  for (std::size_t i = 0; i < series.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "series " << i << " of " << series[i].size() << ": " << lines[i]);
    std::istringstream in(lines[i]);
    in.imbue(std::locale::classic());
    double mean = 0, deviation = 0;
    in >> mean >> deviation;
    TVarianz v;
    for (double x : series[i]) v.Add(x);
    EXPECT_EQ(v.Count, static_cast<int32_t>(series[i].size()));
    EXPECT_NEAR(v.Mean, mean, 1e-14 * std::fabs(mean));
    EXPECT_NEAR(v.Deviation, deviation, 1e-9 * deviation);
  }
}

}  // namespace
}  // namespace zelkor
