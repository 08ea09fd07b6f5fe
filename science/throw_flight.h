#pragma once
// The flight of a body thrown over level ground: flight time, greatest height
// and distance, in vacuum (closed forms) or with quadratic air drag. With drag
// the vertical and the horizontal motion are damped each on its own
// (dv/dt = -g - (k/m) v|v| upwards, -(k/m) v|v| sideways), which gives closed
// forms for the rise and the fall; the landing time is found by bracketing and
// bisection: the first time tried at which the body is still in the air but
// less than 1 mm above the ground, or less than a thousandth of its greatest
// height where that is smaller (so a throw barely off the ground does not
// land at its top, and drag never carries a body farther than vacuum would).
//
// Inputs that give no finite flight (g = 0, missing body data with drag on, a
// downward throw with drag) raise NonFiniteResult.
namespace zelkor {

struct ThrowInput {
  double speed = 0;        // m/s
  double angleDeg = 0;     // elevation
  double gravity = 9.81;   // m/s^2
  bool withDrag = false;
  double massGrams = 0;
  double dragCoefficient = 0;
  double diameter = 0;     // m
  double airDensity = 1.293;  // kg/m^3
};

struct ThrowResult {
  double flightTime = 0;  // s
  double height = 0;      // m, greatest
  double distance = 0;    // m
};

ThrowResult SimulateThrow(const ThrowInput& in);

// The result texts: rounded to one decimal (ties to even) and "%.1f s" / "%.1f m".
double RoundToTenth(double x);

}  // namespace zelkor
