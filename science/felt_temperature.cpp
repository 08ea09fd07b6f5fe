/*
 * Computes wind chill and heat index and sorts values into danger bands. The Felt functions first
 * decide whether the index applies, then call the formula, and otherwise hand back the air
 * temperature with the reason in the range. The band functions take the index itself and know
 * nothing of that range, so check applies() first.
 */
#include "science/felt_temperature.h"

#include <cmath>

namespace zelkor {
namespace {

// Red sits in the lowest byte: Rgb(255, 180, 180) is 0x00B4B4FF.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

constexpr uint32_t kWhite = Rgb(255, 255, 255);
constexpr uint32_t kGreen = Rgb(180, 255, 180);
constexpr uint32_t kCyan = Rgb(180, 255, 255);
constexpr uint32_t kTeal = Rgb(90, 180, 180);
constexpr uint32_t kRed = Rgb(255, 180, 180);

}  // namespace

double FahrenheitToCelsius(double f) { return (f - 32.0) * 5.0 / 9.0; }
double CelsiusToFahrenheit(double c) { return c * 9.0 / 5.0 + 32.0; }

double WindChill(double t, double v) {
  // A negative base with a fractional exponent would give NaN.
  if (v < 0) throw NonFiniteResult();
  const double p = std::pow(v, 0.16);
  // At -10 degrees and 20 km/h, p is about 1.615 and the result about -17.9.
  return Checked(13.12 + 0.6215 * t - 11.37 * p + 0.3965 * t * p);
}

namespace {

// The NWS heat index procedure, in degrees Fahrenheit and percent.
double SimpleHeatIndexF(double t, double rh) { return 0.5 * (t + 61 + (t - 68) * 1.2 + rh * 0.094); }

// Where the procedure leaves the simple formula for the regression.
bool RegressionHolds(double t, double rh) { return (SimpleHeatIndexF(t, rh) + t) / 2 >= kHeatIndexLowestF; }

// The Rothfusz regression.
double RothfuszF(double t, double rh) {
  return -42.379 + 2.04901523 * t + 10.14333127 * rh - 0.22475541 * t * rh - 0.00683783 * t * t -
         0.05481717 * rh * rh + 0.00122874 * t * t * rh + 0.00085282 * t * rh * rh - 0.00000199 * t * t * rh * rh;
}

}  // namespace

double HeatIndex(double temperatureC, double rh) {
  const double t = CelsiusToFahrenheit(temperatureC);
  // At 20 degrees (68 F) and 50 % the simple formula gives 66.85 F, about 19.4 degrees.
  if (!RegressionHolds(t, rh)) return Checked(FahrenheitToCelsius(SimpleHeatIndexF(t, rh)));
  // The dry-air adjustment below takes the root of 17 - |t - 95|, which its 80 to 112 limits keep
  // from going negative.
  double h = RothfuszF(t, rh);
  // The two adjustments, each only in its own range.
  if (rh < 13 && t >= 80 && t <= 112) h -= (13 - rh) / 4 * std::sqrt((17 - std::fabs(t - 95)) / 17);
  // At 82 F and 90 % this adds 5 / 10 * (5 / 5) = 0.5 F.
  if (rh > 85 && t >= 80 && t <= 87) h += (rh - 85) / 10 * ((87 - t) / 5);
  return Checked(FahrenheitToCelsius(h));
}

bool WindChillApplies(double t, double v) { return t <= kWindChillHighestC && v >= kWindChillLowestKmh; }

bool HeatIndexApplies(double t, double rh) {
  const double f = CelsiusToFahrenheit(t);
  // Either test suffices: dry air at 80 F applies though HeatIndex still uses the simple formula,
  // and humid air can apply slightly below 80 F.
  return f >= kHeatIndexLowestF || RegressionHolds(f, rh);
}

FeltTemperature FeltWindChill(double t, double v) {
  if (v < 0) throw NonFiniteResult();  // no wind speed, not merely a calm
  // Tested before the extremes, so nearly calm air at -70 degrees is Below, not Beyond.
  if (!WindChillApplies(t, v)) return {Checked(t), FeltRange::Below};
  if (t < kWindChillLowestC || v > kWindChillHighestKmh) return {Checked(t), FeltRange::Beyond};
  return {WindChill(t, v), FeltRange::Applies};
}

FeltTemperature FeltHeatIndex(double t, double rh) {
  if (t > kHeatIndexHighestC) return {Checked(t), FeltRange::Beyond};
  if (!HeatIndexApplies(t, rh)) return {Checked(t), FeltRange::Below};
  const double index = HeatIndex(t, rh);
  // The air limit alone is not enough: 50 degrees at 100 % would come to about 206.
  if (index > kHeatIndexHighestValueC) return {t, FeltRange::Beyond};
  return {index, FeltRange::Applies};
}

// Wind chill: the frostbite risk bands (minutes to frostbite of exposed skin).
DangerBand WindChillBand(double w) {
  // Coldest band first, so the first match decides; the limits are strict, and exactly -27 is
  // still level 0.
  if (w < -54) return {4, kRed, 281};
  if (w < -47) return {3, kTeal, 282};
  if (w < -39) return {2, kCyan, 283};
  if (w < -27) return {1, kGreen, 284};
  return {0, kWhite, 285};
}

// Heat index: the discomfort bands.
DangerBand HeatIndexBand(double h) {
  // Here a limit belongs to the higher band: exactly 40 is level 2.
  if (h < 30) return {0, kWhite, 286};
  if (h < 40) return {1, kGreen, 287};
  if (h < 45) return {2, kCyan, 288};
  if (h < 54) return {3, kTeal, 289};
  return {4, kRed, 290};
}

}  // namespace zelkor
