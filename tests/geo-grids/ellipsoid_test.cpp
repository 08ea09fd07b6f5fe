/*
 * Pins the ellipsoid table and the functions that derive axes, eccentricities, radii of curvature
 * and the meridian arc from it. Constants are compared exactly, so even a last-digit change to an
 * entry fails; results that pass through trigonometry or longer arithmetic get a tolerance. The
 * axes fetched for Bessel feed the eccentricities, and those feed the radii.
 */
#include "geo/ellipsoid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace zelkor {
namespace {

TEST(geo_grids_Ellipsoid, TableValuesAsTabled) {
  struct Case {
    std::int32_t number;
    double a;
    double inverseF;
    const char* name;
  };
  // The entries that differ from other published tables are the ones to pin.
  const Case cases[] = {
      {0, 6378137.0, 298.257223563, "WGS84"},
      {8, 6378155.0, 298.25, "ModifFischer"},
      {13, 6378249.15, 293.465, "Clarke80_IGN"},
      {14, 6378206.4, 294.9786982138, "Clarke66_NAD27"},
      {15, 6378206.4, 294.9786982, "Clarke"},
      {16, 6377397.155, 299.1528153513, "Bessel"},
      {21, 6376985.0, 308.6465, "Delambre"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    double a = 0, f = 0;
    GetEllipsoid(c.number, a, f);
    EXPECT_EQ(a, c.a);
    // Exact equality holds only if the flattening is the plain quotient 1 / inverseF, not a
    // rounded constant.
    EXPECT_EQ(f, 1.0 / c.inverseF);
    EXPECT_EQ(std::string(EllipsoidNames[c.number]), c.name);
  }
  EXPECT_EQ(std::string(EllipsoidNames[12]), "FriedrichRobertHelmert");
}

TEST(geo_grids_Ellipsoid, OutOfRangeNumbersGiveWGS84AndTwinsAgree) {
  double a0, f0;
  GetEllipsoid(0, a0, f0);
  // 22 is the nearest miss above the table, -1 the nearest below.
  for (std::int32_t number : {22, -1, 1000}) {
    double a, f;
    GetEllipsoid(number, a, f);
    EXPECT_EQ(a, a0) << number;
    EXPECT_EQ(f, f0) << number;
  }
  double a4, b4, a11, b11;
  GetEllipsoidAxes(4, a4, b4);
  GetEllipsoidAxes(11, a11, b11);
  EXPECT_EQ(a4, a11);
  EXPECT_EQ(b4, b11);
}

TEST(geo_grids_Ellipsoid, BesselAxesAndDerivedQuantities) {
  double a, b;
  GetEllipsoidAxes(16, a, b);
  EXPECT_EQ(a, 6377397.155);
  EXPECT_EQ(b, 6377397.155 * (1.0 - 1.0 / 299.1528153513));

  const double e2 = FirstEccentricitySqr(a, b);
  const double ep2 = SecondEccentricitySqr(a, b);
  // With f = 1 / 299.1528, 2f - f² = 0.0066855 - 0.0000112 = 0.0066744.
  EXPECT_NEAR(e2, 0.0066743721749755, 1e-16);
  EXPECT_NEAR(ep2, e2 / (1 - e2), 1e-17);
  // On the equator the sine is 0, so W is 1 and both radii reduce to closed forms.
  EXPECT_DOUBLE_EQ(MeridianRadius(a, e2, 0.0), a * (1 - e2));
  EXPECT_DOUBLE_EQ(PrimeVerticalRadius(a, e2, 0.0), a);
  EXPECT_DOUBLE_EQ(LatitudeFactorW(e2, 0.0), 1.0);
  // At the pole both radii of curvature equal a² / b.
  const double pole = std::acos(-1.0) / 2;
  EXPECT_NEAR(MeridianRadius(a, e2, pole), a * a / b, 1e-6);
  EXPECT_NEAR(PrimeVerticalRadius(a, e2, pole), a * a / b, 1e-6);
}

TEST(geo_grids_Ellipsoid, MeridianArcSignsAlternate) {
  EXPECT_EQ(MeridianArc(1, 2, 3, 4, 5, 0.0), 0.0);
  const double phi = 0.3;
  // The angles are 2, 4, 6 and 8 times phi; five different coefficients make a swapped pair show.
  const double expected = 10 * phi - 2 * std::sin(0.6) + 3 * std::sin(1.2) - 4 * std::sin(1.8) +
                          5 * std::sin(2.4);
  EXPECT_DOUBLE_EQ(MeridianArc(10, 2, 3, 4, 5, phi), expected);
}

}  // namespace
}  // namespace zelkor
