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
// The 16-term heat index polynomial (Fahrenheit inside), in degrees Celsius;
// humidity in percent.
double HeatIndex(double temperatureC, double humidityPercent);

// Wind chill is defined at 10 degrees Celsius and below with wind from
// 4.8 km/h (3 mph), as Environment Canada and the NWS publish it.
inline constexpr double kWindChillHighestC = 10;
inline constexpr double kWindChillLowestKmh = 4.8;
// The heat index is defined from 80 degrees Fahrenheit (26.7 Celsius): below,
// the NWS gives about the air temperature.
inline constexpr double kHeatIndexLowestF = 80;

bool WindChillApplies(double temperatureC, double windKmh);
bool HeatIndexApplies(double temperatureC);

struct FeltTemperature {
  double value;  // degrees Celsius
  bool applies;  // false: the index is not defined there, value is the air temperature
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
