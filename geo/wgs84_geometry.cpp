/*
 * Solves constructions on WGS84 positions in two ways. Circle, angle and triangle problems are
 * projected into one Gauss-Krueger zone, handed to a plane solver and projected back; segment
 * crossings and cross bearings are worked out with geodesics on the ellipsoid. The zone is shared
 * process state, so each public solver sets it from its first point before any projection.
 * Swapping the input points can therefore change the plane used and the zone left behind.
 */
#include "geo/wgs84_geometry.h"

#include <cmath>
#include <limits>

#include "framework/language_message.h"
#include "geo/geodesic.h"
#include "geo/geodesic_angles.h"
#include "geo/geodesic_crossing.h"
#include "geo/plane_geometry.h"
#include "geo/wgs84_geometry_zone.h"

namespace zelkor {

using wgs84_plane::GK;
using wgs84_plane::ToPlane;
using wgs84_plane::ToWGS84;

bool Bogenschnitt(double lat1, double lon1, double lat2, double lon2, double radius1,
                  double radius2, double& latA, double& lonA, double& latB, double& lonB) {
  // This has to come before the first ToPlane: both centres need coordinates in the same zone, or
  // their plane distance would mean nothing.
  wgs84_plane::ForceZoneOf(lon1);
  const GK c1 = ToPlane(lat1, lon1), c2 = ToPlane(lat2, lon2);
  GK a, b;
  // The solver writes to a and b, not to the caller's variables, so a failure leaves the four
  // outputs untouched.
  if (!XYBogenschnitt(c1.x, c1.y, c2.x, c2.y, radius1, radius2, a.x, a.y, b.x, b.y)) return false;
  ToWGS84(a, latA, lonA);
  ToWGS84(b, latB, lonB);
  return true;
}

bool Kreislinie(double latC, double lonC, double latP, double lonP, double radius, double bearing,
                double& latA, double& lonA, double& latB, double& lonB) {
  wgs84_plane::ForceZoneOf(lonC);
  const GK c = ToPlane(latC, lonC), p = ToPlane(latP, lonP);
  GK a, b;
  // The convergence is taken at P, not at C, because the line is drawn through P. With a
  // convergence of 0.5 degrees, a true bearing of 90 becomes 90.5 in the grid. TrueNorthInGrid
  // projects points itself, so the zone must already be forced.
  const double grid_bearing = bearing + wgs84_plane::TrueNorthInGrid(latP, lonP);
  if (!XYKreislinie(c.x, c.y, p.x, p.y, radius, grid_bearing, a.x, a.y, b.x, b.y)) return false;
  ToWGS84(a, latA, lonA);
  ToWGS84(b, latB, lonB);
  return true;
}

bool MidpointAngle(double lat1, double lon1, double lat2, double lon2, double angle, double& lat,
                   double& lon) {
  wgs84_plane::ForceZoneOf(lon1);
  const GK p1 = ToPlane(lat1, lon1), p2 = ToPlane(lat2, lon2);
  GK m;
  // The angle lies between two sight lines, not against north, so unlike a bearing it needs no
  // convergence correction.
  if (!XYMidpointAngle(p1.x, p1.y, p2.x, p2.y, angle, m.x, m.y)) return false;
  ToWGS84(m, lat, lon);
  return true;
}

bool Max3Point(double lat1, double lon1, double lat2, double lon2, double lat3, double lon3,
               double& latA, double& lonA, double& latB, double& lonB, double& latC,
               double& lonC) {
  wgs84_plane::ForceZoneOf(lon1);
  const GK p1 = ToPlane(lat1, lon1), p2 = ToPlane(lat2, lon2), p3 = ToPlane(lat3, lon3);
  GK a, b, c;
  if (!XYMax3Point(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, a.x, a.y, b.x, b.y, c.x, c.y)) return false;
  ToWGS84(a, latA, lonA);
  ToWGS84(b, latB, lonB);
  ToWGS84(c, latC, lonC);
  return true;
}

void Circumcircle(double lat1, double lon1, double lat2, double lon2, double lat3, double lon3,
                  double& lat, double& lon) {
  wgs84_plane::ForceZoneOf(lon1);
  const GK p1 = ToPlane(lat1, lon1), p2 = ToPlane(lat2, lon2), p3 = ToPlane(lat3, lon3);
  GK c;
  // No success flag is passed on: c starts at (0, 0), and whatever it holds after the solver is
  // mapped back and written to lat and lon.
  XYCircumcircle(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, c.x, c.y);
  ToWGS84(c, lat, lon);
}

namespace {

// The crossing of two geodesic segments, each from its first point towards
// its second and no longer than the shortest geodesic between them; both
// segments need a length.
bool GeodesicSegmentsCross(double lat1, double lon1, double lat2, double lon2, double lat3,
                           double lon3, double lat4, double lon4, double& lat, double& lon) {
  double length[2], azimuth[2], back = 0;
  // Besides the lengths, this yields the starting azimuths that the crossing search needs. Writing
  // !(length > 0) instead of length <= 0 also rejects NaN.
  if (!EllipsoidInverse(lat1, lon1, lat2, lon2, 0, length[0], azimuth[0], back) ||
      !EllipsoidInverse(lat3, lon3, lat4, lon4, 0, length[1], azimuth[1], back) ||
      !(length[0] > 0) || !(length[1] > 0)) {
    return false;
  }
  TGeodesicCrossing crossings[MaxGeodesicCrossings];
  const int found = GeodesicCrossings(lat1, lon1, azimuth[0], lat3, lon3, azimuth[1], crossings);
  // End points count as on the segment, within the rounding of the crossing.
  const auto within = [](double s, double length) { return s >= -1e-6 && s <= length + 1e-6; };
  // The candidates belong to the full geodesics, so each must fall within both lengths; the first
  // that does is taken. On a segment of 1000 m, a distance of 1000.0000005 still counts, while
  // -0.5 does not. Outputs are written only on a hit, which Kreuzstrecken relies on when it
  // misses.
  for (int k = 0; k < found; ++k) {
    if (!within(crossings[k].distance1, length[0]) || !within(crossings[k].distance2, length[1])) continue;
    lat = crossings[k].lat;
    lon = crossings[k].lon;
    return true;
  }
  return false;
}

}  // namespace

bool Kreuzstrecken(double lat1, double lon1, double lat2, double lon2, double lat3, double lon3,
                   double lat4, double lon4, double& lat, double& lon) {
  wgs84_plane::ForceZoneOf(lon1);
  if (GeodesicSegmentsCross(lat1, lon1, lat2, lon2, lat3, lon3, lat4, lon4, lat, lon)) return true;
  // A miss keeps the outputs the plane gives it: (0, 0) of the zone written
  // back; nothing written for segments parallel in the plane.
  const GK p1 = ToPlane(lat1, lon1), p2 = ToPlane(lat2, lon2);
  const GK p3 = ToPlane(lat3, lon3), p4 = ToPlane(lat4, lon4);
  constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();
  // NaN marks "not written", which tells a solver that set a point from one that left k alone.
  // Should the plane find a crossing where the geodesics had none, k is replaced by (0, 0), so
  // that crossing never reaches the caller.
  GK k{kUnset, kUnset};
  if (XYKreuzstrecken(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y, k.x, k.y)) k = {0, 0};
  if (!std::isnan(k.x)) ToWGS84(k, lat, lon);
  return false;
}

bool KreuzpeilungMeets(double lat1, double lon1, double bearing1, double lat2, double lon2,
                       double bearing2, double& lat, double& lon) {
  // Nothing below projects into the plane; the zone is set only for the conversions that follow
  // this call. The bearings go in as true bearings, without a convergence turn.
  wgs84_plane::ForceZoneOf(lon1);
  lat = lat2;
  lon = lon2;
  return GeodesicRaysCross(lat1, lon1, bearing1, lat2, lon2, bearing2, lat, lon);
}

std::string KreuzpeilungRefusalText() {
  constexpr int kLinesDoNotMeetText = 1630;
  return LanguageMessageAnsi(kLinesDoNotMeetText,
                             "The bearing lines do not cross ahead of both observers (they run apart, meet behind an "
                             "observer, or lie on one line): not solvable.");
}

void KreuzpeilungBearings(double lat1, double lon1, double& bearing1, double lat2, double lon2,
                          double& bearing2, double latT, double lonT) {
  wgs84_plane::ForceZoneOf(lon1);
  const double at[2][2] = {{lat1, lon1}, {lat2, lon2}};
  double* bearing[2] = {&bearing1, &bearing2};
  double distance[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    double back = 0;
    *bearing[k] = 0;
    if (!EllipsoidInverse(at[k][0], at[k][1], latT, lonT, 0, distance[k], *bearing[k], back)) {
      *bearing[k] = 0;
      // A distance of 0 sends a failed inverse through the tests below as if the target were on
      // that observer: a failure at P1 clears both bearings, one at P2 only the second.
      distance[k] = 0;
    }
  }
  // A target on the first observer gives no direction at all: both 0. On the
  // second observer only that bearing has no direction: 0.
  if (!(distance[0] > 1e-5)) bearing1 = bearing2 = 0;
  // The limit is a hundredth of a millimetre, and the negated form also catches NaN.
  if (!(distance[1] > 1e-5)) bearing2 = 0;
}

}  // namespace zelkor
