#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "geo/rd_grid.h"
#include "geo/geo_math_error.h"
#include "geo/swiss_grid.h"

namespace zelkor {
namespace {

double FlatMetresBetween(double lat1, double lon1, double lat2, double lon2) {
  const double dNorth = (lat2 - lat1) * 111320.0;
  const double dEast = (lon2 - lon1) * 111320.0 * std::cos(lat1 * std::numbers::pi / 180);
  return std::hypot(dNorth, dEast);
}

TEST(geo_grids_RD, ReferenceVectors) {
  double x, y, lat, lon;
  WGS84ToRD(52.37, 4.89, x, y);
  EXPECT_NEAR(x, 121138.4, 0.05);
  EXPECT_NEAR(y, 487018.3, 0.05);
  RDToWGS84(x, y, lat, lon);
  EXPECT_LT(FlatMetresBetween(52.37, 4.89, lat, lon), 0.02);

  RDToWGS84(155000, 463000, lat, lon);  // the branch r <= 1e-6
  EXPECT_NEAR(lat, 52.155173, 5e-7);
  EXPECT_NEAR(lon, 5.387204, 5e-7);
}

TEST(geo_grids_RD, OriginGivesOriginNotNaN) {
  // The WGS84 position whose Bessel position is exactly the projection origin
  // lies within a rounding step of this one; find a point with s == 0 by
  // feeding the inverse's answer back.
  double lat, lon, x, y;
  RDToWGS84(155000, 463000, lat, lon);
  WGS84ToRD(lat, lon, x, y);
  EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
  EXPECT_NEAR(x, 155000, 0.02);
  EXPECT_NEAR(y, 463000, 0.02);
}

TEST(geo_grids_RD, RoundTripsAcrossTheCountry) {
  const double points[][2] = {{50.75, 3.3}, {53.5, 7.2}, {51.44, 5.48}, {53.2, 5.8}, {52.0, 4.3}};
  for (const auto& p : points) {
    double x, y, lat, lon;
    WGS84ToRD(p[0], p[1], x, y);
    RDToWGS84(x, y, lat, lon);
    EXPECT_LT(FlatMetresBetween(p[0], p[1], lat, lon), 0.02) << p[0] << " " << p[1];
  }
}

TEST(geo_grids_Swiss, ReferenceVectorAndRoundTrips) {
  double north, east, lat, lon;
  WGS84ToCH(46.951083, 7.438639, north, east);
  // Given to the centimetre ("about"); PROJ's replica says 199999.7589 and
  // 600000.6429.
  EXPECT_NEAR(north, 199999.76, 0.01);
  EXPECT_NEAR(east, 600000.65, 0.01);
  CHToWGS84(north, east, lat, lon);
  EXPECT_LT(FlatMetresBetween(46.951083, 7.438639, lat, lon), 0.003);

  const double points[][2] = {{45.9, 6.0}, {47.8, 10.5}, {46.0, 8.95}, {47.37, 8.54}};
  for (const auto& p : points) {
    WGS84ToCH(p[0], p[1], north, east);
    CHToWGS84(north, east, lat, lon);
    EXPECT_LT(FlatMetresBetween(p[0], p[1], lat, lon), 0.003) << p[0] << " " << p[1];
  }
}

TEST(geo_grids_Swiss, FarPointsEndTheirIterations) {
  // Bounded iterations: hostile input answers instead of looping.
  double north, east, lat, lon;
  // The series are polynomials: far from Switzerland they are meaningless
  // but finite, so nothing downstream meets a NaN or an infinity.
  WGS84ToCH(-89.9, -170, north, east);
  EXPECT_TRUE(std::isfinite(north) && std::isfinite(east)) << north << " " << east;
  CHToWGS84(1e12, -1e12, lat, lon);
  EXPECT_TRUE(std::isfinite(lat) && std::isfinite(lon)) << lat << " " << lon;
}

TEST(geo_grids_Swiss, GridValuesThatAreNotFiniteHaveNoPosition) {
  double lat = 0, lon = 0;
  const double inf = std::numeric_limits<double>::infinity();
  for (const auto& [north, east] : {std::pair{inf, 600000.0}, std::pair{200000.0, -inf},
                                    std::pair{std::nan(""), std::nan("")}}) {
    EXPECT_THROW(CHToWGS84(north, east, lat, lon), GeoMathError) << north << " " << east;
  }
}

}  // namespace
}  // namespace zelkor
