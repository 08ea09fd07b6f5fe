#include "science/throw_flight.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "science/checked.h"

namespace zelkor {
namespace {

constexpr double kThrowPi = std::numbers::pi;
// Landing is close enough when the body is less than this above the ground
// (m), or less than this part of its greatest height where that is smaller:
// a throw barely off the ground would otherwise count as landed from its top.
// A millimetre, not a centimetre: the time taken lies before the landing, and
// a fast flat throw moves on sideways three times as far as it falls there.
constexpr double kGroundTolerance = 0.001;
constexpr double kHeightShareTolerance = 1e-3;
// Far more than any representable flight needs; reaching one means the
// heights are lost in rounding and no landing time can be found.
constexpr int kMaxBracketSteps = 1000000;
constexpr int kMaxBisectionSteps = 200;

// The quotients below tend to finite limits where their arguments vanish
// (a body that drag hardly touches); written as quotients they keep their
// precision there, where the plain closed forms lose it to cancellation or
// overflow with a huge terminal speed.

// atan(x) / x
double AtanRatio(double x) { return x == 0 ? 1 : std::atan(x) / x; }

// ln(1 + x) / x
double Log1pRatio(double x) { return x == 0 ? 1 : std::log1p(x) / x; }

// ln(cosh(u)) / u², for 0 <= u <= 1
double LogCoshRatio(double u) {
  if (u < 1e-8) return 0.5 - u * u / 12;
  const double s = std::sinh(u);
  return 0.5 * std::log1p(s * s) / (u * u);
}

ThrowResult Vacuum(double vx, double vy, double g) {
  const double t1 = vy / g;
  ThrowResult r;
  r.height = Checked(-0.5 * g * t1 * t1 + vy * t1);
  r.flightTime = Checked(2 * vy / g);
  r.distance = Checked(vx * r.flightTime);
  return r;
}

// Quadratic drag on each motion alone, with vt the terminal speed: rising
// for t1 = (vt/g) atan(vy/vt) to the height (vt²/g) ln(sqrt(1 + (vy/vt)²)),
// then falling (vt²/g) ln(cosh(g s / vt)) in the time s after the top;
// sideways (vt²/g) ln(1 + g vx t / vt²).
class DragFlight {
 public:
  DragFlight(double g, double vt, double vx, double vy) : g_(g), vt_(vt), vx_(vx) {
    const double r = vy / vt;  // 0 where the drag is lost in rounding (vt infinite)
    topTime_ = Checked(vy / g * AtanRatio(r));
    height_ = Checked(r <= 1 ? vy * vy / (2 * g) * Log1pRatio(r * r)
                             : vt / g * vt * (std::log(r) + 0.5 * std::log1p(1 / (r * r))));
  }

  double TopTime() const { return topTime_; }
  double Height() const { return height_; }

  // Height above the ground at time t >= the top.
  double HeightAt(double t) const {
    const double s = t - topTime_;
    const double u = g_ * s / vt_;
    const double drop = u <= 1 ? g_ * s * s * LogCoshRatio(u)
                               : vt_ / g_ * vt_ * (u + std::log1p(std::exp(-2 * u)) - std::numbers::ln2);
    return Checked(height_ - drop);
  }

  double DistanceAt(double t) const {
    const double a = g_ * vx_ * t / vt_ / vt_;
    return Checked(vx_ * t * Log1pRatio(a));
  }

 private:
  double g_, vt_, vx_;
  double topTime_ = 0, height_ = 0;
};

// The landing: bracketing from the top in steps of half the rise time, then
// bisection to the first time tried at which the body is still in the air
// but within the tolerance of the ground. A time past the landing (below the
// ground) is never taken: there drag would seem to carry the body farther
// than it flies in vacuum. Where the times cannot be told apart any finer,
// the last one above the ground is the landing.
double LandingTime(const DragFlight& flight) {
  const double t1 = flight.TopTime();
  const double tolerance = std::min(kGroundTolerance, kHeightShareTolerance * flight.Height());
  if (!(tolerance > 0)) return t1;  // it never leaves the ground measurably
  double lo = t1, hi = 1.5 * t1;
  for (int steps = 0; flight.HeightAt(hi) > 0; ++steps) {
    if (steps == kMaxBracketSteps) throw NonFiniteResult();
    lo = hi;
    hi += t1 / 2;
  }
  for (int steps = 0; steps < kMaxBisectionSteps; ++steps) {
    const double mid = (lo + hi) / 2;
    if (mid <= lo || mid >= hi) return lo;
    const double z = flight.HeightAt(mid);
    if (z < 0) {
      hi = mid;
    } else if (z < tolerance) {
      return mid;
    } else {
      lo = mid;
    }
  }
  throw NonFiniteResult();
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
  const double area = (in.diameter / 2) * (in.diameter / 2) * kThrowPi;
  const double k = 0.5 * in.airDensity * in.dragCoefficient * area;
  const double vt = std::sqrt(m * g / k);  // terminal speed; infinite where drag is lost in rounding
  if (std::isnan(vt) || vt == 0) throw NonFiniteResult();
  const DragFlight flight(g, vt, vx, vy);
  ThrowResult r;
  r.height = flight.Height();
  r.flightTime = LandingTime(flight);
  r.distance = flight.DistanceAt(r.flightTime);
  return r;
}

}  // namespace

ThrowResult SimulateThrow(const ThrowInput& in) {
  const double a = in.angleDeg / 180.0 * kThrowPi;
  const double vy = in.speed * std::sin(a);
  const double vx = in.speed * std::cos(a);
  if (!std::isfinite(vx) || !std::isfinite(vy)) throw NonFiniteResult();
  return in.withDrag ? WithDrag(in, vx, vy) : Vacuum(vx, vy, in.gravity);
}

double RoundToTenth(double x) { return std::nearbyint(x * 10) / 10; }

}  // namespace zelkor
