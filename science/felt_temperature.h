#pragma once
// Wind chill and heat index, with the danger band each value falls in.
// Both formulas are evaluated as published, outside their fitted ranges too;
// only a result that is not a number is refused (NonFiniteResult).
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

// Danger band 0 (least) to 4 (greatest) of an unrounded value.
struct DangerBand {
  int32_t level;    // 0..4
  uint32_t colour;  // RGB as 0x00BBGGRR (the Win32 COLORREF layout)
  int32_t text;     // language text of the advice
};
DangerBand WindChillBand(double windChill);
DangerBand HeatIndexBand(double heatIndex);

}  // namespace zelkor
