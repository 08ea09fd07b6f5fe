// The throw model: vacuum against its closed forms, drag against an
// independent RK4 integration of the same decoupled equations, the inputs
// that have no flight, and the material list.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <string>

#include "framework/number_text.h"
#include "science/checked.h"
#include "science/throw_flight.h"
#include "science/throw_materials.h"
#include "science/two_language_name.h"

namespace zelkor {
namespace {

std::string Shown(double x) { return FormatFixed(RoundToTenth(x), 1); }

TEST(Throw, VacuumClosedForms) {
  ThrowInput in;
  in.speed = 20;
  in.angleDeg = 45;
  const ThrowResult r = SimulateThrow(in);
  EXPECT_EQ(Shown(r.flightTime), "2.9");
  EXPECT_EQ(Shown(r.height), "10.2");
  EXPECT_EQ(Shown(r.distance), "40.8");
  for (double angle : {10.0, 30.0, 60.0, 89.0}) {
    in.angleDeg = angle;
    const double a = angle * std::numbers::pi / 180;
    const ThrowResult v = SimulateThrow(in);
    EXPECT_NEAR(v.distance, 400 * std::sin(2 * a) / 9.81, 1e-9) << angle;
    EXPECT_NEAR(v.height, 400 * std::sin(a) * std::sin(a) / (2 * 9.81), 1e-9) << angle;
  }
  in.angleDeg = 90;
  const ThrowResult up = SimulateThrow(in);
  EXPECT_EQ(Shown(up.distance), "0.0");
  EXPECT_NEAR(up.height, 400 / (2 * 9.81), 1e-9);
}

// RK4 on dvx/dt = -(k/m) vx|vx|, dvy/dt = -g - (k/m) vy|vy|, until y < 0.
ThrowResult Integrate(const ThrowInput& in) {
  const double m = in.massGrams / 1000, g = in.gravity;
  const double k = 0.5 * in.airDensity * in.dragCoefficient * std::numbers::pi * in.diameter * in.diameter / 4;
  const double a = in.angleDeg * std::numbers::pi / 180;
  double s[4] = {0, 0, in.speed * std::cos(a), in.speed * std::sin(a)};  // x, y, vx, vy
  auto deriv = [&](const double* q, double* d) {
    d[0] = q[2];
    d[1] = q[3];
    d[2] = -(k / m) * q[2] * std::fabs(q[2]);
    d[3] = -g - (k / m) * q[3] * std::fabs(q[3]);
  };
  const double dt = 1e-4;
  double t = 0, top = 0;
  for (;;) {
    double k1[4], k2[4], k3[4], k4[4], q[4], next[4];
    deriv(s, k1);
    for (int i = 0; i < 4; ++i) q[i] = s[i] + dt / 2 * k1[i];
    deriv(q, k2);
    for (int i = 0; i < 4; ++i) q[i] = s[i] + dt / 2 * k2[i];
    deriv(q, k3);
    for (int i = 0; i < 4; ++i) q[i] = s[i] + dt * k3[i];
    deriv(q, k4);
    for (int i = 0; i < 4; ++i) next[i] = s[i] + dt / 6 * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]);
    if (next[1] < 0 && t > 0) {
      const double f = s[1] / (s[1] - next[1]);  // crossing between the two steps
      return {t + f * dt, top, s[0] + f * (next[0] - s[0])};
    }
    for (int i = 0; i < 4; ++i) s[i] = next[i];
    t += dt;
    top = std::max(top, s[1]);
  }
}

TEST(Throw, DragAgreesWithNumericalIntegration) {
  const struct {
    const char* body;
    double mass, cd, diameter, speed, angle;
  } cases[] = {
      {"tennis ball", 57.7, 0.55, 0.067, 30, 45},
      {"golf ball", 45.93, 0.25, 0.04267, 60, 15},
      {"table-tennis ball", 2.7, 0.5, 0.040, 15, 60},
      {"pebble", 176.7, 0.47, 0.05, 20, 80},
      {"film canister", 10, 0.8, 0.032, 12, 30},
  };
  for (const auto& c : cases) {
    ThrowInput in;
    in.speed = c.speed;
    in.angleDeg = c.angle;
    in.withDrag = true;
    in.massGrams = c.mass;
    in.dragCoefficient = c.cd;
    in.diameter = c.diameter;
    const ThrowResult ours = SimulateThrow(in);
    const ThrowResult ref = Integrate(in);
    // The landing search stops at the first time less than 1 mm above the ground:
    // a millisecond or so (throw_peer_test.cpp checks it to that).
    EXPECT_NEAR(ours.flightTime, ref.flightTime, 0.01) << c.body;
    EXPECT_NEAR(ours.height, ref.height, 0.01) << c.body;
    EXPECT_NEAR(ours.distance, ref.distance, 0.15) << c.body;
    // Drag shortens the flight against vacuum.
    in.withDrag = false;
    EXPECT_LT(ours.distance, SimulateThrow(in).distance) << c.body;
  }
}

// A throw that barely leaves the ground lands where it lands, not anywhere
// after its top: the tennis ball at 30 m/s and 0.5 degrees climbs 3.5 mm and
// flies 1.6 m in vacuum; drag cannot carry it farther (it showed 1.8 m).
TEST(Throw, NearlyFlatThrowLandsAtItsLanding) {
  ThrowInput in;
  in.speed = 30;
  in.angleDeg = 0.5;
  in.massGrams = 58;
  in.dragCoefficient = 0.55;
  in.diameter = 0.067;
  const ThrowResult vacuum = SimulateThrow(in);
  in.withDrag = true;
  const ThrowResult drag = SimulateThrow(in);
  EXPECT_EQ(Shown(vacuum.distance), "1.6");
  EXPECT_LE(drag.distance, vacuum.distance);
  EXPECT_LE(drag.flightTime, vacuum.flightTime);
  // Within a thousandth of the flight (its last 3.5 micrometres of fall).
  EXPECT_GT(drag.flightTime, 0.999 * Integrate(in).flightTime);
  EXPECT_EQ(Shown(drag.distance), "1.6");
}

// Over the whole range of the window's fields (angles near 0 and 90 degrees,
// speeds from a millimetre to 100 km a second, feathers and boulders, thin
// air and thick): vacuum as its closed forms, and drag never takes a body
// higher, longer or farther than vacuum. The rounding unit of a double is
// all that drag may seem to add where it is lost in rounding.
TEST(Throw, DragNeverOutdoesVacuumOverTheWholeDomain) {
  std::mt19937_64 rng(1959);
  std::uniform_real_distribution<double> unit(0, 1);
  auto logUniform = [&](double lo, double hi) { return std::pow(10.0, lo + (hi - lo) * unit(rng)); };
  constexpr double kRounding = 1e-12;
  for (int i = 0; i < 20000; ++i) {
    ThrowInput in;
    in.speed = logUniform(-3, 5);
    const double pick = unit(rng);
    in.angleDeg = pick < 0.3 ? logUniform(-8, 0) : pick < 0.6 ? 90 - logUniform(-8, 0) : 90 * unit(rng);
    in.gravity = logUniform(-2, 3);
    in.massGrams = logUniform(-3, 9);
    in.dragCoefficient = logUniform(-3, 2);
    in.diameter = logUniform(-4, 3);
    in.airDensity = logUniform(-3, 3);
    char what[200];
    std::snprintf(what, sizeof what, "%.17g m/s at %.17g deg, g %.17g, %.17g g, cw %.17g, %.17g m, air %.17g",
                  in.speed, in.angleDeg, in.gravity, in.massGrams, in.dragCoefficient, in.diameter,
                  in.airDensity);
    SCOPED_TRACE(what);
    const double a = in.angleDeg * std::numbers::pi / 180, v2 = in.speed * in.speed;
    const ThrowResult vacuum = SimulateThrow(in);
    ASSERT_NEAR(vacuum.distance, v2 * std::sin(2 * a) / in.gravity, 1e-12 * v2 / in.gravity);
    ASSERT_NEAR(vacuum.height, v2 * std::sin(a) * std::sin(a) / (2 * in.gravity), 1e-12 * v2 / in.gravity);
    ASSERT_NEAR(vacuum.flightTime, 2 * in.speed * std::sin(a) / in.gravity, 1e-12 * in.speed / in.gravity);
    in.withDrag = true;
    const ThrowResult drag = SimulateThrow(in);
    ASSERT_GE(drag.flightTime, 0);
    ASSERT_GE(drag.height, 0);
    ASSERT_GE(drag.distance, 0);
    ASSERT_LE(drag.flightTime, vacuum.flightTime * (1 + kRounding));
    ASSERT_LE(drag.height, vacuum.height * (1 + kRounding));
    ASSERT_LE(drag.distance, vacuum.distance * (1 + kRounding));
    ASSERT_LE(std::stod(Shown(drag.distance)), std::stod(Shown(vacuum.distance)));
  }
}

TEST(Throw, StandingStillWithDragIsZero) {
  ThrowInput in;
  in.withDrag = true;
  in.massGrams = 57.7;
  in.dragCoefficient = 0.55;
  in.diameter = 0.067;
  const ThrowResult r = SimulateThrow(in);
  EXPECT_EQ(r.flightTime, 0.0);
  EXPECT_EQ(r.height, 0.0);
  EXPECT_EQ(r.distance, 0.0);
}

TEST(Throw, InputsWithoutAFlightAreRefused) {
  ThrowInput body;
  body.speed = 20;
  body.angleDeg = 45;
  body.withDrag = true;
  body.massGrams = 57.7;
  body.dragCoefficient = 0.55;
  body.diameter = 0.067;
  ASSERT_NO_THROW(SimulateThrow(body));
  const struct {
    const char* what;
    void (*change)(ThrowInput&);
  } cases[] = {
      {"no mass", [](ThrowInput& i) { i.massGrams = 0; }},
      {"no drag coefficient", [](ThrowInput& i) { i.dragCoefficient = 0; }},
      {"no diameter", [](ThrowInput& i) { i.diameter = 0; }},
      {"no air", [](ThrowInput& i) { i.airDensity = 0; }},
      {"no gravity", [](ThrowInput& i) { i.gravity = 0; }},
      {"thrown downwards", [](ThrowInput& i) { i.angleDeg = -30; }},
      {"vacuum without gravity", [](ThrowInput& i) { i.withDrag = false, i.gravity = 0; }},
      {"vacuum beyond doubles", [](ThrowInput& i) { i.withDrag = false, i.speed = 1e300; }},
  };
  for (const auto& c : cases) {
    ThrowInput in = body;
    c.change(in);
    EXPECT_THROW(SimulateThrow(in), NonFiniteResult) << c.what;
  }
}

TEST(Throw, RoundingTiesToEven) {
  // x * 10 lands exactly on a half in each of these.
  EXPECT_EQ(Shown(0.25), "0.2");
  EXPECT_EQ(Shown(0.35), "0.4");
  EXPECT_EQ(Shown(2.45), "2.4");  // away from zero would give 2.5
  EXPECT_EQ(Shown(-0.25), "-0.2");
  EXPECT_EQ(Shown(40.77), "40.8");
}

TEST(Throw, MaterialLines) {
  const auto list = ParseThrowMaterials("(none)=\r\nTennis ball=57.7,0.55,0.067\r\nTwo fields=10,0.8\r\nno equals sign\r\nX=a=b\r\n");
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[0].name, "(none)");
  EXPECT_EQ(list[3].name, "");
  EXPECT_EQ(list[4].value, "a=b");
  using F = std::array<std::string, 3>;
  EXPECT_EQ(MaterialFields(list, "TENNIS BALL"), (F{"57.7", "0.55", "0.067"}));
  EXPECT_EQ(MaterialFields(list, "Two fields"), (F{"10", "0.8", ""}));
  EXPECT_EQ(MaterialFields(list, ""), (F{"", "", ""}));
  EXPECT_EQ(MaterialFields(list, "unknown"), (F{"", "", ""}));
  // A name of the same length is not the same name, whatever the case.
  EXPECT_EQ(MaterialFields(list, "Tennis bell"), (F{"", "", ""}));
  EXPECT_EQ(MaterialFields(list, "Y"), (F{"", "", ""}));
  EXPECT_EQ(MaterialFields(list, "x"), (F{"a=b", "", ""}));
  EXPECT_TRUE(ParseThrowMaterials("").empty());
  EXPECT_EQ(ParseThrowMaterials("a=1\nb=2").size(), 2u);
}

// Names kept for both languages, "German|English", as the throw materials
// and the unit table have them.
TEST(Throw, NamesInBothLanguages) {
  const struct {
    const char* name;
    int part;
    const char* shown;
  } cases[] = {
      {"(keins)|(none)", 1, "(keins)"}, {"(keins)|(none)", 2, "(none)"}, {"Baseball", 1, "Baseball"},
      {"Baseball", 2, "Baseball"},      {"a|b|c", 3, "c"},            {"a|b", 3, "a"},
      {"a|b", 0, "a"},                  {"", 2, ""},                  {"|x", 1, ""},
      {"|x", 2, "x"},
  };
  for (const auto& c : cases) EXPECT_EQ(NamePart(c.name, c.part), c.shown) << c.name << ' ' << c.part;
}

}  // namespace
}  // namespace zelkor
