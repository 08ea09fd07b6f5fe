// Angle normalising shared by the geodesy routines. Degrees at the interface
// of NormalizeAngle and DegreesFromMinuteDigits, radians in the Adjust* forms.
#pragma once

namespace zelkor {

// pi as every geodesy routine of this library uses it.
inline constexpr double GeoPi = 3.141592653589793;
inline constexpr double kDegToRad = GeoPi / 180;
inline constexpr double kRadToDeg = 180 / GeoPi;

// The same angle in degrees brought into 0 <= a < 360. Not a number stays so.
double NormalizeAngle(double angle);

// x - y floor(x / y).
double FloatMod(double x, double y);

// Whole degrees g, whole minutes m and the three decimal digits d1 d2 d3 of
// the minutes, as decimal degrees.
double DegreesFromMinuteDigits(double g, double m, double d1, double d2, double d3);

double AdjustLongitudeRad(double a);  // into -pi <= a < pi
double AdjustAzimuthRad(double a);    // into 0 <= a < 2 pi
double AdjustLatitudeRad(double a);   // into -pi/2 <= a < 3 pi/2

}  // namespace zelkor
