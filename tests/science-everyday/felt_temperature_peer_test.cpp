// The heat index against the NWS procedure as its page describes it, worked
// by python3 in Fahrenheit: over the whole range of air temperature and
// humidity, the edges of each step and adjustment included.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "science/felt_temperature.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

TEST(FeltTemperatureReference, HeatIndexIsTheNwsProcedure) {
  std::vector<std::pair<double, double>> inputs;  // degrees Celsius, percent
  // The edges in Fahrenheit: where the regression, the adjustments and their
  // ranges start and end, each side by a hair.
  for (double f : {79.0, 79.9, 80.0, 80.1, 86.9, 87.0, 87.1, 95.0, 111.9, 112.0, 112.1}) {
    for (double rh : {0.0, 5.0, 12.9, 13.0, 13.1, 50.0, 84.9, 85.0, 85.1, 95.0, 100.0}) {
      inputs.emplace_back(FahrenheitToCelsius(f), rh);
    }
  }
  std::mt19937 random(1879);
  std::uniform_real_distribution<double> air(-40, 50), humidity(0, 100);
  for (int k = 0; k < 20000; ++k) inputs.emplace_back(air(random), humidity(random));
  std::ostringstream input;
  input.precision(17);
  for (const auto& [t, rh] : inputs) input << t << ' ' << rh << '\n';
  const auto output = test_support::RunPython(R"(
import sys, math
for line in sys.stdin:
    c, rh = map(float, line.split())
    t = c * 9 / 5 + 32
    hi = 0.5 * (t + 61.0 + (t - 68.0) * 1.2 + rh * 0.094)
    if (hi + t) / 2 >= 80:
        hi = (-42.379 + 2.04901523 * t + 10.14333127 * rh - 0.22475541 * t * rh - 0.00683783 * t * t
              - 0.05481717 * rh * rh + 0.00122874 * t * t * rh + 0.00085282 * t * rh * rh
              - 0.00000199 * t * t * rh * rh)
        if rh < 13 and 80 <= t <= 112:
            hi -= (13 - rh) / 4 * math.sqrt((17 - abs(t - 95)) / 17)
        elif rh > 85 and 80 <= t <= 87:
            hi += (rh - 85) / 10 * ((87 - t) / 5)
    print('%.12f' % ((hi - 32) * 5 / 9))
)",
                                         input.str());
  ASSERT_TRUE(output) << "python3 failed";
  const std::vector<std::string> lines = test_support::SplitLines(*output);
  ASSERT_EQ(lines.size(), inputs.size());
  for (size_t i = 0; i < inputs.size(); ++i) {
    const auto [t, rh] = inputs[i];
    const double nws = std::stod(lines[i]);
    EXPECT_NEAR(HeatIndex(t, rh), nws, 1e-6) << t << " C, " << rh << " %";
    const FeltTemperature felt = FeltHeatIndex(t, rh);
    if (felt.applies()) EXPECT_NEAR(felt.value, nws, 1e-6) << t << " C, " << rh << " %";
  }
}

}  // namespace
}  // namespace zelkor
