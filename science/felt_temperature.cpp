#include "science/felt_temperature.h"

#include <cmath>

namespace zelkor {
namespace {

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
  if (v < 0) throw NonFiniteResult();
  const double p = std::pow(v, 0.16);
  return Checked(13.12 + 0.6215 * t - 11.37 * p + 0.3965 * t * p);
}

double HeatIndex(double temperatureC, double r) {
  const double t = CelsiusToFahrenheit(temperatureC);
  const double t2 = t * t, t3 = t2 * t, r2 = r * r, r3 = r2 * r;
  double h = 16.923;
  h += 0.185212 * t;
  h += 5.37941 * r;
  h -= 0.100254 * t * r;
  h += 0.00941695 * t2;
  h += 0.00728898 * r2;
  h += 0.000345372 * t2 * r;
  h -= 0.000814971 * t * r2;
  h += 0.0000102102 * t2 * r2;
  h -= 0.000038646 * t3;
  h += 0.0000291583 * r3;
  h += 0.00000142721 * t3 * r;
  h += 0.000000197483 * t * r3;
  h -= 0.0000000218429 * t3 * r2;
  h += 0.000000000843296 * t2 * r3;
  h -= 0.0000000000481975 * t3 * r3;
  return Checked(FahrenheitToCelsius(h));
}

bool WindChillApplies(double t, double v) { return t <= kWindChillHighestC && v >= kWindChillLowestKmh; }

bool HeatIndexApplies(double t) { return CelsiusToFahrenheit(t) >= kHeatIndexLowestF; }

FeltTemperature FeltWindChill(double t, double v) {
  if (v < 0) throw NonFiniteResult();  // no wind speed, not merely a calm
  if (!WindChillApplies(t, v)) return {Checked(t), false};
  return {WindChill(t, v), true};
}

FeltTemperature FeltHeatIndex(double t, double rh) {
  if (!HeatIndexApplies(t)) return {Checked(t), false};
  return {HeatIndex(t, rh), true};
}

// Wind chill: the frostbite risk bands (minutes to frostbite of exposed skin).
DangerBand WindChillBand(double w) {
  if (w < -54) return {4, kRed, 281};
  if (w < -47) return {3, kTeal, 282};
  if (w < -39) return {2, kCyan, 283};
  if (w < -27) return {1, kGreen, 284};
  return {0, kWhite, 285};
}

// Heat index: the discomfort bands.
DangerBand HeatIndexBand(double h) {
  if (h < 30) return {0, kWhite, 286};
  if (h < 40) return {1, kGreen, 287};
  if (h < 45) return {2, kCyan, 288};
  if (h < 54) return {3, kTeal, 289};
  return {4, kRed, 290};
}

}  // namespace zelkor
