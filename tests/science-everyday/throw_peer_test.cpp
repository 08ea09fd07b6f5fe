// Throws with air drag against an independent integration of the help page's
// model (drag on the horizontal and the vertical motion each on its own),
// worked by python3 with a fine fourth-order Runge-Kutta: where the body is
// at the flight time we give, where it lands, how high it climbs. The named
// bodies and random throws over the whole range of the window's fields,
// angles near 0 and 90 degrees, tiny and huge speeds, heavy and light bodies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "framework/number_text.h"
#include "science/throw_flight.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

std::string Shown(double x) { return FormatFixed(RoundToTenth(x), 1); }

// For each throw: the height and the distance at the given time, the time and
// the distance of the landing, the greatest height and the falling speed at
// the landing.
constexpr const char* kIntegrator = R"(
import sys, math
def rk4(s, h, f):
    x, y, u, v = s
    a1, b1, c1, d1 = f(u, v)
    a2, b2, c2, d2 = f(u + h / 2 * c1, v + h / 2 * d1)
    a3, b3, c3, d3 = f(u + h / 2 * c2, v + h / 2 * d2)
    a4, b4, c4, d4 = f(u + h * c3, v + h * d3)
    return (x + h / 6 * (a1 + 2 * a2 + 2 * a3 + a4), y + h / 6 * (b1 + 2 * b2 + 2 * b3 + b4),
            u + h / 6 * (c1 + 2 * c2 + 2 * c3 + c4), v + h / 6 * (d1 + 2 * d2 + 2 * d3 + d4))
def crossing(s, h, f, index):
    # The part of one step after which component index turns negative.
    lo, hi = 0.0, h
    for _ in range(60):
        mid = (lo + hi) / 2
        if rk4(s, mid, f)[index] > 0: lo = mid
        else: hi = mid
    return lo
for line in sys.stdin:
    mass, cd, diameter, rho, g, speed, angle, t = map(float, line.split())
    k = 0.5 * rho * cd * math.pi * diameter * diameter / 4 / (mass / 1000)
    f = lambda u, v: (u, v, -k * u * abs(u), -g - k * v * abs(v))
    a = math.radians(angle)
    s, time = (0.0, 0.0, speed * math.cos(a), speed * math.sin(a)), 0.0
    at = land = top = None
    base = max(t, 1e-300) / 2000
    while at is None or land is None:
        # Short steps while the drag changes the speed fast.
        h = min(base, 0.01 / (k * (abs(s[2]) + abs(s[3])) + 1e-300))
        if at is None and time + h >= t:
            at = rk4(s, t - time, f)
        n = rk4(s, h, f)
        if top is None and s[3] > 0 and n[3] <= 0:
            top = rk4(s, crossing(s, h, f, 3), f)[1]
        if land is None and n[1] < 0:
            cut = crossing(s, h, f, 1)
            land, landing = rk4(s, cut, f), time + cut
        s, time = n, time + h
    print('%.12g %.12g %.12g %.12g %.12g %.12g' % (at[1], at[0], landing, land[0], top, -land[3]))
)";

struct Throw {
  const char* body;
  double mass, cd, diameter, rho, g, speed, angle;
};

TEST(ThrowReference, DragFlightLandsAtTheTimeShown) {
  std::vector<Throw> throws = {
      {"table-tennis ball", 2.7, 0.5, 0.040, 1.293, 9.81, 20, 80},
      {"tennis ball straight up", 57.7, 0.55, 0.067, 1.293, 9.81, 30, 90},
      {"golf ball", 45.93, 0.25, 0.04267, 1.293, 9.81, 70, 12},
      {"tennis ball", 57.7, 0.55, 0.067, 1.293, 9.81, 30, 45},
      {"pebble", 176.7, 0.47, 0.05, 1.293, 9.81, 20, 80},
      {"film canister", 10, 0.8, 0.032, 1.293, 9.81, 12, 30},
      {"feather-light, fast", 1, 1.2, 0.3, 1.293, 9.81, 80, 45},
      {"on the moon", 57.7, 0.55, 0.067, 0.02, 1.62, 30, 45},
      {"just lifted", 57.7, 0.55, 0.067, 1.293, 9.81, 5, 0.5},
      {"tennis ball nearly flat", 58, 0.55, 0.067, 1.293, 9.81, 30, 0.5},
      {"lead ball a hair up", 5.94, 0.47, 0.01, 1.293, 9.81, 1, 1e-6},
      {"feather nearly straight up", 0.01, 1.2, 0.05, 1.293, 9.81, 1e5, 90 - 1e-6},
  };
  std::mt19937_64 rng(4711);
  std::uniform_real_distribution<double> mass(1, 1000), cd(0.05, 1.5), diameter(0.005, 0.4), rho(0.1, 1.5),
      g(1, 25), speed(0.5, 100), angle(1, 90), unit(0, 1);
  for (int i = 0; i < 150; ++i)
    throws.push_back({"random", mass(rng), cd(rng), diameter(rng), rho(rng), g(rng), speed(rng), angle(rng)});
  // The whole range of the fields, exponents uniform.
  auto logUniform = [&](double lo, double hi) { return std::pow(10.0, lo + (hi - lo) * unit(rng)); };
  for (int i = 0; i < 150; ++i) {
    const double pick = unit(rng);
    const double mass = logUniform(-3, 9), cd = logUniform(-3, 2), diameter = logUniform(-4, 3),
                 rho = logUniform(-3, 3), g = logUniform(-2, 3), speed = logUniform(-3, 5);
    const double angle = pick < 0.3 ? logUniform(-6, 0) : pick < 0.6 ? 90 - logUniform(-6, 0) : 90 * unit(rng);
    throws.push_back({"anywhere", mass, cd, diameter, rho, g, speed, angle});
  }

  std::vector<ThrowResult> ours;
  std::ostringstream input;
  input.precision(17);
  for (const Throw& t : throws) {
    ThrowInput in;
    in.withDrag = true;
    in.massGrams = t.mass;
    in.dragCoefficient = t.cd;
    in.diameter = t.diameter;
    in.airDensity = t.rho;
    in.gravity = t.g;
    in.speed = t.speed;
    in.angleDeg = t.angle;
    ours.push_back(SimulateThrow(in));
    input << t.mass << ' ' << t.cd << ' ' << t.diameter << ' ' << t.rho << ' ' << t.g << ' ' << t.speed << ' '
          << t.angle << ' ' << ours.back().flightTime << '\n';
  }
  const auto output = test_support::RunPython(kIntegrator, input.str());
  ASSERT_TRUE(output) << "python3 failed";
  const std::vector<std::string> lines = test_support::SplitLines(*output);
  ASSERT_EQ(lines.size(), throws.size());
  for (size_t i = 0; i < throws.size(); ++i) {
    const Throw& t = throws[i];
    const ThrowResult& r = ours[i];
    std::istringstream in(lines[i]);
    double heightAt = 0, distanceAt = 0, landing = 0, distance = 0, top = 0, fallSpeed = 0;
    in >> heightAt >> distanceAt >> landing >> distance >> top >> fallSpeed;
    ASSERT_FALSE(in.fail()) << lines[i];
    char what[200];
    std::snprintf(what, sizeof what, "%s: %g g, cw %g, %g m, air %g, g %g, %.9g m/s at %.9g degrees", t.body, t.mass,
                  t.cd, t.diameter, t.rho, t.g, t.speed, t.angle);
    SCOPED_TRACE(std::string(what) + " -> " + lines[i]);
    // At the flight time given the body is still in the air, but less than
    // the search's tolerance above the ground: 1 mm, or a thousandth of the
    // greatest height where that is less. The integration is good to a
    // millionth of the height.
    const double tolerance = std::min(0.001, top / 1000);
    const double slack = 1e-6 * top;
    EXPECT_GE(heightAt, -slack);
    EXPECT_LT(heightAt, tolerance + slack);
    EXPECT_NEAR(r.distance, distanceAt, 1e-3 + 1e-6 * distance);
    EXPECT_NEAR(r.height, top, 1e-3 + slack);
    // So the time is the landing's or up to the time that last bit of fall
    // takes before it, never after it, and the digits shown are the landing's
    // unless it lies that close to a rounding edge.
    const double timeTolerance = tolerance / fallSpeed;
    EXPECT_LE(r.flightTime, landing * (1 + 1e-8));
    EXPECT_GE(r.flightTime, landing * (1 - 1e-8) - 1.01 * timeTolerance);
    const double distanceTolerance = std::fabs(distance - distanceAt) + 1e-3;
    if (Shown(landing - timeTolerance) == Shown(landing + timeTolerance)) {
      EXPECT_EQ(Shown(r.flightTime), Shown(landing));
    }
    if (Shown(distance - distanceTolerance) == Shown(distance + distanceTolerance)) {
      EXPECT_EQ(Shown(r.distance), Shown(distance));
    }
  }
}

}  // namespace
}  // namespace zelkor
