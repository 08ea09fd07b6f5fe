#include "science/throw_flight.h"

#include <cmath>
#include <numbers>

#include "science/checked.h"

namespace zelkor {
namespace {

constexpr double kPi = std::numbers::pi;
// Landing is close enough when the height is within this of the ground (m).
constexpr double kGroundTolerance = 0.01;
// Far more than any representable flight needs; reaching one means the
// heights are lost in rounding and no landing time can be found.
constexpr int kMaxBracketSteps = 1000000;
constexpr int kMaxBisectionSteps = 200;

ThrowResult Vacuum(double vx, double vy, double g) {
  const double t1 = vy / g;
  ThrowResult r;
  r.height = Checked(-0.5 * g * t1 * t1 + vy * t1);
  r.flightTime = Checked(2 * vy / g);
  r.distance = Checked(vx * r.flightTime);
  return r;
}

ThrowResult WithDrag(const ThrowInput& in, double vx, double vy) {
  const double g = in.gravity;
  const double m = in.massGrams / 1000.0;
  if (!(m > 0 && in.dragCoefficient > 0 && in.diameter > 0 && in.airDensity > 0 && g > 0)) {
    throw NonFiniteResult();
  }
  // Thrown downwards from the ground it lands at once; the closed forms below
  // assume a rising start.
  if (vy < 0) throw NonFiniteResult();
  const double area = (in.diameter / 2) * (in.diameter / 2) * kPi;
  const double k = 0.5 * in.airDensity * in.dragCoefficient * area;
  const double vt = Checked(std::sqrt(m * g / k));  // terminal speed
  const double t1 = (vt / g) * std::atan(vy / vt);  // rise time
  const double scale = vt * vt / g;
  const double lnCosRise = std::log(std::cos(g * t1 / vt));

  ThrowResult r;
  r.height = Checked(scale * (std::log(std::cos(0.0)) - lnCosRise));
  // Height while falling, t >= t1: the greatest height less scale * ln(cosh(u)).
  auto fall = [&](double t) {
    const double u = g * (t - t1) / vt;
    return scale * (-u - std::log(((1 + std::exp(-2 * u)) / 2) * std::cos(g * t1 / vt)));
  };

  double lo = t1, hi = 1.5 * t1;
  for (int steps = 0; Checked(fall(hi)) > 0; ++steps) {
    if (steps == kMaxBracketSteps) throw NonFiniteResult();
    lo = hi;
    hi += t1 / 2;
  }
  // The landing is the time whose height came within the tolerance, not the
  // middle of the interval left around it: that can lie a whole step away,
  // where the body is still in the air or already below the ground.
  double landing = lo;
  for (int steps = 0;; ++steps) {
    if (steps == kMaxBisectionSteps) throw NonFiniteResult();
    landing = (lo + hi) / 2;
    const double z = Checked(fall(landing));
    if (std::fabs(z) < kGroundTolerance) break;
    if (z > 0) {
      lo = landing;
    } else {
      hi = landing;
    }
  }
  r.flightTime = landing;
  r.distance = Checked(scale * std::log(1 + g * vx * r.flightTime / (vt * vt)));
  return r;
}

}  // namespace

ThrowResult SimulateThrow(const ThrowInput& in) {
  const double a = in.angleDeg / 180.0 * kPi;
  const double vy = in.speed * std::sin(a);
  const double vx = in.speed * std::cos(a);
  if (!std::isfinite(vx) || !std::isfinite(vy)) throw NonFiniteResult();
  return in.withDrag ? WithDrag(in, vx, vy) : Vacuum(vx, vy, in.gravity);
}

double RoundToTenth(double x) { return std::nearbyint(x * 10) / 10; }

}  // namespace zelkor
