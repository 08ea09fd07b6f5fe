#pragma once
// Wind chill and heat index, with the danger band each value falls in.
// WindChill and HeatIndex evaluate the formulas as published, wherever they
// give a number; a result that is not one is refused (NonFiniteResult).
// Each index means something only where it was defined: FeltWindChill and
// FeltHeatIndex give the air temperature elsewhere, as the weather services
// do.
#include <cstdint>

#include "science/checked.h"

namespace zelkor {

double FahrenheitToCelsius(double f);
double CelsiusToFahrenheit(double c);

// The wind chill index in degrees Celsius: T in degrees Celsius, V in km/h.
// A negative wind speed has no index (V^0.16): NonFiniteResult.
double WindChill(double temperatureC, double windKmh);
// The heat index in degrees Celsius (humidity in percent), worked as the NWS
// procedure works it in Fahrenheit: the simple formula
// 0.5 (T + 61 + 1.2 (T - 68) + 0.094 RH) while the average of it and the air
// temperature is below 80 F, the Rothfusz regression from there on, less the
// dry-air adjustment (RH below 13 %, 80 to 112 F) and plus the humid-air one
// (RH above 85 %, 80 to 87 F).
double HeatIndex(double temperatureC, double humidityPercent);

// Wind chill is defined at 10 degrees Celsius and below with wind from
// 4.8 km/h (3 mph), as Environment Canada and the NWS publish it.
inline constexpr double kWindChillHighestC = 10;
inline constexpr double kWindChillLowestKmh = 4.8;
// The heat index starts at 80 degrees Fahrenheit (26.7 Celsius), in humid air
// where the NWS procedure turns to the regression, a little lower: below, the
// NWS gives about the air temperature.
inline constexpr double kHeatIndexLowestF = 80;
// Far beyond the published charts (wind chill to -50 C and 80 km/h, the heat
// index to 110 F air and 137 F felt) the formulas give numbers that mean
// nothing (-187 at -100 C in a 500 km/h wind, 1059 at 100 C): there the index
// does not apply at all.
inline constexpr double kWindChillLowestC = -60;
inline constexpr double kWindChillHighestKmh = 120;
inline constexpr double kHeatIndexHighestC = 50;
inline constexpr double kHeatIndexHighestValueC = 70;

bool WindChillApplies(double temperatureC, double windKmh);
bool HeatIndexApplies(double temperatureC, double humidityPercent);

enum class FeltRange {
  Applies,  // value is the index
  Below,    // the index is not defined yet; value is the air temperature
  Beyond,   // far beyond what the index was made for; there is no felt value
};
struct FeltTemperature {
  double value;  // degrees Celsius
  FeltRange range;
  bool applies() const { return range == FeltRange::Applies; }
};
FeltTemperature FeltWindChill(double temperatureC, double windKmh);
FeltTemperature FeltHeatIndex(double temperatureC, double humidityPercent);

// Danger band 0 (least) to 4 (greatest) of an unrounded value.
struct DangerBand {
  int32_t level;    // 0..4
  uint32_t colour;  // RGB as 0x00BBGGRR (the Win32 COLORREF layout)
  int32_t text;     // language text of the advice
};
DangerBand WindChillBand(double windChill);
DangerBand HeatIndexBand(double heatIndex);

}  // namespace zelkor
