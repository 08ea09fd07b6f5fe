// Wind chill and heat index against the published NWS formulas (written out
// here in their own units), the worked values and the band edges.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>

#include "framework/number_text.h"
#include "science/felt_temperature.h"
#include "science/value_text.h"

namespace zelkor {
namespace {

// NWS wind chill (2001): T in degrees Fahrenheit, V in mph.
double NwsWindChillF(double tF, double vMph) {
  const double p = std::pow(vMph, 0.16);
  return 35.74 + 0.6215 * tF - 35.75 * p + 0.4275 * tF * p;
}

// NWS heat index: the Rothfusz regression with its two adjustments.
double NwsHeatIndexF(double t, double rh) {
  double hi = -42.379 + 2.04901523 * t + 10.14333127 * rh - 0.22475541 * t * rh - 0.00683783 * t * t -
              0.05481717 * rh * rh + 0.00122874 * t * t * rh + 0.00085282 * t * rh * rh - 0.00000199 * t * t * rh * rh;
  if (rh < 13 && t >= 80 && t <= 112) hi -= ((13 - rh) / 4) * std::sqrt((17 - std::fabs(t - 95)) / 17);
  if (rh > 85 && t >= 80 && t <= 87) hi += ((rh - 85) / 10) * ((87 - t) / 5);
  return hi;
}

TEST(FeltTemperature, WindChillAgreesWithNws) {
  for (double t = -50; t <= 10; t += 2.5) {
    for (double v = 5; v <= 100; v += 5) {
      const double nws = FahrenheitToCelsius(NwsWindChillF(CelsiusToFahrenheit(t), v / 1.609344));
      EXPECT_NEAR(WindChill(t, v), nws, 0.1) << t << " C, " << v << " km/h";
    }
  }
}

// The polynomial is a fit of Steadman's table, not the NWS regression: the
// two agree within 1.5 degrees where both are meant to hold.
TEST(FeltTemperature, HeatIndexNearNws) {
  for (double t = 27; t <= 43; t += 1) {
    for (double rh = 40; rh <= 100; rh += 5) {
      const double nws = FahrenheitToCelsius(NwsHeatIndexF(CelsiusToFahrenheit(t), rh));
      if (nws > 45) continue;
      EXPECT_NEAR(HeatIndexPolynomial(t, rh), nws, 1.5) << t << " C, " << rh << " %";
    }
  }
}

// The NWS heat index procedure: its simple formula while the average of it and
// the air temperature is below 80 F, else the polynomial with the NWS's
// adjustments (written out here in Fahrenheit; the humid-air one reaches down
// to where the polynomial takes over).
double NwsProcedureF(double t, double rh) {
  const double simple = 0.5 * (t + 61 + (t - 68) * 1.2 + rh * 0.094);
  if ((simple + t) / 2 < 80) return simple;
  double hi = CelsiusToFahrenheit(HeatIndexPolynomial(FahrenheitToCelsius(t), rh));
  if (rh < 13 && t >= 80 && t <= 112) hi -= ((13 - rh) / 4) * std::sqrt((17 - std::fabs(t - 95)) / 17);
  if (rh > 85 && t <= 87) hi += ((rh - 85) / 10) * ((87 - t) / 5);
  return hi;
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
      {false, 30, 50, "31", R::Applies, 287},   // 31.49
      {false, 40, 60, "62", R::Applies, 290},   // 61.90
      {false, 26.7, 50, "27", R::Applies, 286},  // 80.06 F: 27.3
      {false, 26.6, 50, "27", R::Below, 0},
      // At 100 % the polynomial takes over below 80 F: no jump of 5.8 degrees
      // between 26.6 and 26.7.
      {false, 26.6, 100, "33", R::Applies, 287, 33.4865},
      {false, 26.7, 100, "34", R::Applies, 287, 33.7149},
      {false, 26.7, 0, "25", R::Applies, 286, 25.4256},  // the simple formula
      {false, 40, 5, "35", R::Applies, 287, 34.9308},    // the dry-air adjustment
      {false, 0, 50, "0", R::Below, 0},      // the polynomial's 60.9 "heat stroke"
      {false, -10, 50, "-10", R::Below, 0},  // the polynomial's 105.7
      {false, -0.4, 50, "0", R::Below, 0},   // never "-0"
      {false, 100, 100, "", R::Beyond, 0},   // the polynomial's 1059 "extreme danger"
      {false, 50.1, 0, "", R::Beyond, 0},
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
    if (!c.wind) {
      EXPECT_NEAR(CelsiusToFahrenheit(felt.value), NwsProcedureF(CelsiusToFahrenheit(c.a), c.b), 1e-9);
    }
    EXPECT_EQ((c.wind ? WindChillBand(felt.value) : HeatIndexBand(felt.value)).text, c.bandText) << c.a << ' ' << c.b;
  }
  EXPECT_DOUBLE_EQ(WindChill(-7, 0), 13.12 + 0.6215 * -7);
}

// Over the whole input range: every answer is a number or "does not apply",
// the heat index is the NWS procedure wherever it applies, and at high
// humidity it does not jump where 80 F is crossed.
TEST(FeltTemperature, WholeRangeFollowsTheProcedure) {
  std::mt19937 random(1862);
  std::uniform_real_distribution<double> air(-100, 100), wind(0, 500), humidity(0, 100), humid(86, 100);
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
      EXPECT_NEAR(CelsiusToFahrenheit(heat.value), NwsProcedureF(CelsiusToFahrenheit(t), rh), 1e-9) << t << ' ' << rh;
    }
    const double wet = humid(random), edge = FahrenheitToCelsius(80);
    EXPECT_NEAR(HeatIndex(edge - 0.01, wet), HeatIndex(edge + 0.01, wet), 0.1) << wet;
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
