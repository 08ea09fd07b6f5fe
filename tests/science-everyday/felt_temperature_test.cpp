// Wind chill against the NWS chart, the heat index's worked values (the NWS
// procedure, as the peer test has it from Python), where each index applies,
// and the band edges.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>

#include "framework/number_text.h"
#include "science/felt_temperature.h"
#include "science/value_text.h"

namespace zelkor {
namespace {

// The NWS wind chill chart (degrees Fahrenheit, wind in mph), a row for each
// wind speed: the published whole degrees, from 40 F down to -40 F.
TEST(FeltTemperature, WindChillMatchesTheNwsChart) {
  const int temperaturesF[] = {40, 30, 20, 10, 0, -10, -20, -30, -40};
  const struct {
    int mph;
    int chart[9];
  } rows[] = {
      {5, {36, 25, 13, 1, -11, -22, -34, -46, -57}},   {10, {34, 21, 9, -4, -16, -28, -41, -53, -66}},
      {15, {32, 19, 6, -7, -19, -32, -45, -58, -71}},  {20, {30, 17, 4, -9, -22, -35, -48, -61, -74}},
      {30, {28, 15, 1, -12, -26, -39, -53, -67, -80}}, {40, {27, 13, -1, -15, -29, -43, -57, -71, -84}},
      {60, {25, 10, -4, -19, -33, -48, -62, -76, -91}},
  };
  for (const auto& row : rows) {
    for (int i = 0; i < 9; ++i) {
      const double ours = CelsiusToFahrenheit(WindChill(FahrenheitToCelsius(temperaturesF[i]), row.mph * 1.609344));
      // The chart rounds to whole degrees; the metric coefficients differ from
      // the chart's by under 0.1 F.
      EXPECT_NEAR(ours, row.chart[i], 0.6) << temperaturesF[i] << " F, " << row.mph << " mph";
    }
  }
}

// Worked values, and inputs outside where each index is defined (NWS and
// Environment Canada: wind chill at T <= 10 C with V >= 4.8 km/h, the heat
// index from 80 F = 26.7 C or where the NWS procedure turns to the
// polynomial), where the felt temperature is the air's own; far beyond the
// charts there is none.
TEST(FeltTemperature, WorkedValuesAndBands) {
  using R = FeltRange;
  const struct {
    bool wind;
    double a, b;
    const char* shown;
    R range;
    int bandText;
    double value = NAN;  // the unrounded index where it matters
  } cases[] = {
      {true, -10, 30, "-20", R::Applies, 285},  // -19.52
      {true, -30, 50, "-49", R::Applies, 282},  // -49.03
      {true, -40, 60, "-64", R::Applies, 281},  // -64.17
      {true, -25, 40, "-41", R::Applies, 283},  // -40.82
      {true, 10, 4.8, "10", R::Applies, 285},   // 9.82: both edges belong to the index
      {true, -60, 120, "-100", R::Applies, 281},  // -99.80, the charts' far corner
      {true, 0, 0, "0", R::Below, 0},        // calm: the formula's 13.12 is no wind chill
      {true, -10, 4.7, "-10", R::Below, 0},
      {true, 25, 20, "25", R::Below, 0},     // the formula's 26.3 "dress warmly"
      {true, 12, 30, "12", R::Below, 0},
      {true, 100, 10, "100", R::Below, 0},   // the formula's 116
      {true, -100, 500, "", R::Beyond, 0},   // the formula's -187
      {true, -60.1, 50, "", R::Beyond, 0},
      {true, -20, 120.1, "", R::Beyond, 0},
      {true, -0.3, 4, "0", R::Below, 0},     // never "-0"
      {false, 30, 50, "31", R::Applies, 287, 31.0491},
      {false, 40, 60, "63", R::Applies, 290, 62.6433},
      {false, 26.7, 50, "27", R::Applies, 286, 27.1423},  // 80.06 F
      {false, 26.6, 50, "27", R::Below, 0},
      // At 100 % the regression takes over below 80 F, without the humid-air
      // adjustment, which starts at 80 F.
      {false, 26.4, 100, "30", R::Applies, 286, 29.7433},
      {false, 26.6, 100, "30", R::Applies, 287, 30.4285},
      {false, 26.7, 100, "32", R::Applies, 287, 31.9329},
      {false, 27, 100, "33", R::Applies, 287, 32.9070},
      {false, 31, 100, "49", R::Applies, 289, 49.0043},  // 87.8 F: past the humid-air adjustment
      {false, 26.7, 0, "25", R::Applies, 286, 25.4256},  // the simple formula
      {false, 35, 5, "31", R::Applies, 287, 31.2093},    // the dry-air adjustment
      {false, 40, 5, "36", R::Applies, 287, 35.5509},
      {false, 0, 50, "0", R::Below, 0},      // the polynomial's 60.9 "heat stroke"
      {false, -10, 50, "-10", R::Below, 0},  // the polynomial's 105.7
      {false, -0.4, 50, "0", R::Below, 0},   // never "-0"
      {false, 100, 100, "", R::Beyond, 0},   // the polynomial's 1059 "extreme danger"
      {false, 50.1, 0, "", R::Beyond, 0},
      {false, 50, 5, "44", R::Applies, 288, 44.0975},   // the hottest air the index takes
      {false, 40, 68, "70", R::Applies, 290, 69.9318},  // the highest index shown
      {false, 40, 68.1, "", R::Beyond, 0},              // 70.03
      {true, 10.1, 30, "10", R::Below, 0},              // just above the wind chill's 10 C
      {true, -60, 50, "-90", R::Applies, 281, -89.9182},  // the coldest air it takes
      {false, 45, 100, "", R::Beyond, 0},    // 142 in a chart that ends at 58
  };
  for (const auto& c : cases) {
    const FeltTemperature felt = c.wind ? FeltWindChill(c.a, c.b) : FeltHeatIndex(c.a, c.b);
    EXPECT_EQ(felt.range, c.range) << c.a << ' ' << c.b;
    if (c.range != R::Beyond) {
      EXPECT_EQ(FormatFixedShown(felt.value, 0), c.shown) << c.a << ' ' << c.b;
    }
    const bool applies = c.wind ? WindChillApplies(c.a, c.b) : HeatIndexApplies(c.a, c.b);
    EXPECT_EQ(applies, c.range != R::Below) << c.a << ' ' << c.b;
    if (!std::isnan(c.value)) {
      EXPECT_NEAR(felt.value, c.value, 1e-4) << c.a << ' ' << c.b;
    }
    if (!felt.applies()) {
      EXPECT_EQ(felt.value, c.a) << c.a << ' ' << c.b;
      continue;
    }
    EXPECT_EQ(felt.value, c.wind ? WindChill(c.a, c.b) : HeatIndex(c.a, c.b));
    EXPECT_EQ((c.wind ? WindChillBand(felt.value) : HeatIndexBand(felt.value)).text, c.bandText) << c.a << ' ' << c.b;
  }
}

// Over the whole input range every answer is a number or "does not apply";
// where the heat index applies it is the procedure's value (the NWS
// procedure itself is checked in the peer test).
TEST(FeltTemperature, WholeRangeGivesNumbers) {
  std::mt19937 random(1862);
  std::uniform_real_distribution<double> air(-100, 100), wind(0, 500), humidity(0, 100);
  for (int k = 0; k < 20000; ++k) {
    const double t = air(random), rh = humidity(random), v = wind(random);
    const FeltTemperature heat = FeltHeatIndex(t, rh), chill = FeltWindChill(t, v);
    for (const FeltTemperature& felt : {heat, chill}) {
      EXPECT_TRUE(std::isfinite(felt.value)) << t << ' ' << rh << ' ' << v;
      EXPECT_NE(FormatFixedShown(felt.value, 0), "-0") << t;
      if (felt.applies()) {
        EXPECT_LE(std::fabs(felt.value), 100) << t << ' ' << rh << ' ' << v;
      }
    }
    if (heat.applies()) {
      EXPECT_EQ(heat.value, HeatIndex(t, rh)) << t << ' ' << rh;
    }
  }
}

TEST(FeltTemperature, BandEdges) {
  const struct {
    double value;
    int windText, heatText;
    uint32_t windColour, heatColour;  // 0x00BBGGRR
  } cases[] = {
      {-54.01, 281, 286, 0xB4B4FF, 0xFFFFFF}, {-54, 282, 286, 0xB4B45A, 0xFFFFFF},
      {-47, 283, 286, 0xFFFFB4, 0xFFFFFF},    {-39, 284, 286, 0xB4FFB4, 0xFFFFFF},
      {-27, 285, 286, 0xFFFFFF, 0xFFFFFF},    {30, 285, 287, 0xFFFFFF, 0xB4FFB4},
      {40, 285, 288, 0xFFFFFF, 0xFFFFB4},     {45, 285, 289, 0xFFFFFF, 0xB4B45A},
      {54, 285, 290, 0xFFFFFF, 0xB4B4FF},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WindChillBand(c.value).text, c.windText) << c.value;
    EXPECT_EQ(WindChillBand(c.value).colour, c.windColour) << c.value;
    EXPECT_EQ(HeatIndexBand(c.value).text, c.heatText) << c.value;
    EXPECT_EQ(HeatIndexBand(c.value).colour, c.heatColour) << c.value;
    // The level counts the bands from the harmless one up, in step with the advice.
    EXPECT_EQ(WindChillBand(c.value).level, 285 - c.windText) << c.value;
    EXPECT_EQ(HeatIndexBand(c.value).level, c.heatText - 286) << c.value;
  }
}

TEST(FeltTemperature, NoNumberIsRefused) {
  EXPECT_THROW(WindChill(-10, -1), NonFiniteResult);
  EXPECT_THROW(FeltWindChill(-10, -1), NonFiniteResult);
  EXPECT_THROW(WindChill(DBL_MAX, 10), NonFiniteResult);
  EXPECT_THROW(HeatIndex(1e200, 50), NonFiniteResult);
}

}  // namespace
}  // namespace zelkor
