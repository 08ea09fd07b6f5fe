// Hostile numbers (zero, tiny, huge, infinite, not a number) in every plane,
// triangle and geodesic routine: nothing hangs, nothing trips the sanitizers,
// and a routine that reports success has written only finite numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "geo/geodesic.h"
#include "geo/geodesic_angles.h"
#include "geo/plane_geometry.h"
#include "geo/sphere_geodesic.h"
#include "geo/sphere_intersection.h"
#include "geo/triangle_centres.h"
#include "geo/triangle_circles.h"
#include "geo/triangle_feet.h"

namespace zelkor {
namespace {

// The limits are compile-time constants, so they can sit in the table below beside the ordinary
// numbers.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The extremes are chosen for what arithmetic does to them: 1e300 squared overflows to infinity
// and 1e-300 squared underflows to 0, so a squared length can break even when its inputs are
// finite. 5500000.25 is the largest entry that still passes the 1e7 limit for ordinary input in
// the second test.
const double kValues[] = {0, 1, -1, 3, 1e-300, 1e300, -1e300, 5500000.25, kInf, -kInf, kNaN};

// Eight inputs drawn from the hostile values, seeded.
class Draw {
 public:
  // A fixed seed makes a failing round number reproducible with the same standard library; the
  // distribution's exact mapping may differ between libraries.
  explicit Draw(unsigned seed) : rng_(seed) {}
  std::vector<double> Next() {
    // Ten slots cover the highest index a routine reads, i[8]. Repeats are likely with eleven
    // values, so coincident points and zero-length sides turn up too.
    std::vector<double> v(10);
    for (double& x : v) x = kValues[pick_(rng_)];
    return v;
  }

 private:
  std::mt19937_64 rng_;
  // Both bounds are inclusive, hence the minus one: eleven values give indices 0 to 10.
  std::uniform_int_distribution<int> pick_{0, std::size(kValues) - 1};
};

bool AllFinite(const std::vector<double>& v) {
  for (double x : v)
    if (!std::isfinite(x)) return false;
  return true;
}

// Each entry runs one routine on the inputs, fills the outputs and says
// whether it reported success.
using HostileRoutine = std::function<bool(const std::vector<double>&, std::vector<double>&)>;

TEST(geo_geometry_hostile, SuccessMeansFiniteResults) {
  const HostileRoutine runs[] = {
      [](const auto& i, auto& o) {
        // A NaN in i[8] compares false, so the flag is well defined for each drawn value.
        return XYLineIntersection(i[0], i[1], i[2], i[3], i[4], i[5], i[6], i[7], o[0], o[1],
                                  i[8] > 0);
      },
      [](const auto& i, auto& o) {
        return XYBogenschnitt(i[0], i[1], i[2], i[3], i[4], i[5], o[0], o[1], o[2], o[3]);
      },
      [](const auto& i, auto& o) {
        return XYKreislinie(i[0], i[1], i[2], i[3], i[4], i[5], o[0], o[1], o[2], o[3]);
      },
      [](const auto& i, auto& o) {
        return XYMidpointAngle(i[0], i[1], i[2], i[3], i[4], o[0], o[1]);
      },
      [](const auto& i, auto& o) {
        // The result is compared with 0 to fit the bool signature, so only a positive return
        // counts as success.
        return XYLineCircle(i[0], i[1], i[2], i[3], i[4], i[5], i[6], o[0], o[1], o[2], o[3]) > 0;
      },
      [](const auto& i, auto& o) {
        return XYMax3Point(i[0], i[1], i[2], i[3], i[4], i[5], o[0], o[1], o[2], o[3], o[4], o[5]);
      },
      [](const auto& i, auto& o) {
        return XYKreuzstrecken(i[0], i[1], i[2], i[3], i[4], i[5], i[6], i[7], o[0], o[1]);
      },
      [](const auto& i, auto& o) {
        return XYUmkreis(i[0], i[1], i[2], i[3], i[4], i[5], o[0], o[1], o[2]);
      },
      [](const auto& i, auto& o) {
        return XYInnenkreis(i[0], i[1], i[2], i[3], i[4], i[5], o[0], o[1], o[2]);
      },
      [](const auto& i, auto& o) {
        // This routine fills nine outputs, the most of any entry, and so sets the size of the
        // output vector below.
        return XYAnkreise(i[0], i[1], i[2], i[3], i[4], i[5], o[0], o[1], o[2], o[3], o[4], o[5],
                          o[6], o[7], o[8]);
      },
      [](const auto& i, auto& o) {
        return XYSymmedianpunkte(i[0], i[1], i[2], i[3], i[4], i[5], o[0], o[1], o[2], o[3], o[4],
                                 o[5]);
      },
      [](const auto& i, auto& o) {
        return XYHoehenschnittpunkt(i[0], i[1], i[2], i[3], i[4], i[5], o[0], o[1]);
      },
      [](const auto& i, auto& o) {
        return XYNapoleonpunkt(i[0], i[1], i[2], i[3], i[4], i[5], o[0], o[1]);
      },
      [](const auto& i, auto& o) {
        return XYLemoinepunkt(i[0], i[1], i[2], i[3], i[4], i[5], o[0], o[1]);
      },
      [](const auto& i, auto& o) {
        return XYSpiekerpunkt(i[0], i[1], i[2], i[3], i[4], i[5], o[0], o[1]);
      },
      [](const auto& i, auto& o) {
        return XYFeuerbachpunkt(i[0], i[1], i[2], i[3], i[4], i[5], o[0], o[1]);
      },
      [](const auto& i, auto& o) {
        return XYSpiegel(i[0], i[1], i[2], i[3], i[4], i[5], o[0], o[1]);
      },
      [](const auto& i, auto& o) {
        // The comparison yields 0 or 1. Casting the drawn double itself would be undefined
        // behaviour for NaN, infinity or 1e300.
        return EllipsoidInverse(i[0], i[1], i[2], i[3], static_cast<std::int32_t>(i[4] > 0),
                                o[0], o[1], o[2]);
      },
      [](const auto& i, auto& o) {
        std::int32_t flags = 0;
        return Orthodrome(i[0], i[1], i[2], i[3], i[4], i[5], i[6], i[7], o[0], o[1], o[2], o[3],
                          flags);
      },
  };
  Draw draw(4096);
  for (int round = 0; round < 3000; ++round) {
    // One draw serves all routines in a round, so appending a routine leaves the inputs of the
    // others unchanged.
    const std::vector<double> in = draw.Next();
    for (size_t r = 0; r < std::size(runs); ++r) {
      // A fresh zeroed vector per call keeps one routine's results from reaching the next; slots a
      // routine does not write stay 0 and pass as finite.
      std::vector<double> out(9, 0.0);
      // Returning false is acceptable for any input, and the outputs are then not looked at.
      if (runs[r](in, out)) {
        EXPECT_TRUE(AllFinite(out)) << "routine " << r << " round " << round;
      }
    }
  }
}

TEST(geo_geometry_hostile, RoutinesWithoutAResultEnd) {
  // They must return (huge or infinite angles and distances must not keep a
  // normalising loop or an iteration turning), and where every input is an
  // ordinary finite number, what each promises must hold.
  Draw draw(2048);
  for (int round = 0; round < 3000; ++round) {
    const std::vector<double> i = draw.Next();
    // Only the first six values are tested because this test reads no further than i[5].
    const bool ordinary = std::all_of(i.begin(), i.begin() + 6, [](double v) { return std::isfinite(v) && std::fabs(v) < 1e7; });
    const bool onEarth = ordinary && std::fabs(i[0]) <= 90;
    double a = 0, b = 0, c = 0, d = 0;
    MakeProjection(i[0], i[1], i[2], i[3], 0, a, b);
    if (onEarth) {
      EXPECT_TRUE(std::fabs(a) <= 90 && std::isfinite(b)) << "MakeProjection round " << round << ": " << a << " " << b;
    }
    SphereProjection(i[0], i[1], i[2], i[3], i[4], a, b);
    if (onEarth && i[4] > 0) {
      EXPECT_TRUE(std::fabs(a) <= 90 && std::isfinite(b)) << "SphereProjection round " << round << ": " << a << " " << b;
    }
    // Success is demanded for every draw, NaN and infinity included; the values are judged only
    // under the narrower condition below.
    EXPECT_TRUE(SphereCalcProjection(i[0], i[1], i[2], i[3], i[4], a, b));
    if (onEarth && std::fabs(i[2]) <= 90 && i[4] > 0) {
      EXPECT_TRUE(a >= 0 && std::isfinite(a) && b >= 0 && b < 360) << "SphereCalcProjection round " << round << ": " << a << " " << b;
    }
    XYCircumcircle(i[0], i[1], i[2], i[3], i[4], i[5], a, b);
    if (ordinary) EXPECT_TRUE(std::isfinite(a) && std::isfinite(b)) << "XYCircumcircle round " << round;
    XYRotate(i[0], i[1], i[2], c, d);
    // Rotation preserves length. The tolerance is relative with an absolute floor: 1e-9 at the
    // origin, about 0.0055 at length 5500000.25.
    if (ordinary) EXPECT_NEAR(std::hypot(c, d), std::hypot(i[0], i[1]), 1e-9 * (1 + std::hypot(i[0], i[1])));
    const double angle = NormalizeAngle(i[5]);
    // This covers ±1e300 too, which the ordinary filter excludes. The range is half open, so 360
    // itself would fail.
    if (std::isfinite(i[5])) {
      EXPECT_TRUE(angle >= 0 && angle < 360) << i[5] << " gave " << angle;
    } else if (std::isnan(i[5])) {
      EXPECT_TRUE(std::isnan(angle));
    }
  }
}

}  // namespace
}  // namespace zelkor
