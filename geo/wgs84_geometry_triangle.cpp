/*
 * Lifts the plane triangle routines to WGS84 positions. Each public function forces the zone of
 * its first point, projects the three points, runs one plane solver and maps the resulting points
 * back. Three helpers cover the output shapes of one point, one circle and three points, and
 * macros generate the public functions from them; Ankreise, whose outputs fit none of these, is
 * written out. Results pass through local variables, so a solver that fails leaves the caller's
 * values alone.
 */
#include "geo/wgs84_geometry_triangle.h"

#include "geo/triangle_centres.h"
#include "geo/triangle_circles.h"
#include "geo/triangle_feet.h"
#include "geo/wgs84_geometry_zone.h"

namespace zelkor {

namespace {

using wgs84_plane::GK;
using wgs84_plane::ToWGS84;

// The plane routines by the shape of their outputs.
using PointSolver = bool (*)(double, double, double, double, double, double, double&, double&);
using CircleSolver = bool (*)(double, double, double, double, double, double, double&, double&,
                              double&);
using TripleSolver = bool (*)(double, double, double, double, double, double, double&, double&,
                              double&, double&, double&, double&);

// Plane points in the caller's order, P1 to P3, all in the same zone. The order matters to solvers
// such as XYLot, which treats the first two as a line and the third as the point beside it.
struct Triangle {
  GK p[3];
};

// The zone is forced in a statement of its own, ahead of the three projections that depend on it.
// Starting the same triangle at another vertex can select another zone and so give slightly
// different results.
Triangle InFirstZone(double lat1, double lon1, double lat2, double lon2, double lat3,
                     double lon3) {
  wgs84_plane::ForceZoneOf(lon1);
  return {{wgs84_plane::ToPlane(lat1, lon1), wgs84_plane::ToPlane(lat2, lon2),
           wgs84_plane::ToPlane(lat3, lon3)}};
}

// The solver comes in as a function pointer, so one body serves every routine with a single result
// point.
bool OnePoint(PointSolver solve, const Triangle& t, double& lat, double& lon) {
  GK out;
  if (!solve(t.p[0].x, t.p[0].y, t.p[1].x, t.p[1].y, t.p[2].x, t.p[2].y, out.x, out.y))
    return false;
  ToWGS84(out, lat, lon);
  return true;
}

bool Circle(CircleSolver solve, const Triangle& t, double& lat, double& lon, double& radius) {
  GK centre;
  double r = 0;
  if (!solve(t.p[0].x, t.p[0].y, t.p[1].x, t.p[1].y, t.p[2].x, t.p[2].y, centre.x, centre.y, r))
    return false;
  ToWGS84(centre, lat, lon);
  // The radius is passed on as the plane solver gave it, in grid metres; only the centre is
  // converted back.
  radius = r;
  return true;
}

// The solver's output order is kept: its first point goes to A, the second to B, the third to C.
bool Triple(TripleSolver solve, const Triangle& t, double& latA, double& lonA, double& latB,
            double& lonB, double& latC, double& lonC) {
  GK a, b, c;
  if (!solve(t.p[0].x, t.p[0].y, t.p[1].x, t.p[1].y, t.p[2].x, t.p[2].y, a.x, a.y, b.x, b.y, c.x,
             c.y))
    return false;
  ToWGS84(a, latA, lonA);
  ToWGS84(b, latB, lonB);
  ToWGS84(c, latC, lonC);
  return true;
}

}  // namespace

// InFirstZone is evaluated as an argument, so the zone is set and the points projected before the
// helper runs and maps its result back.
#define ZELKOR_POINT_WRAPPER(Name, Solver)                                                 \
  bool Name(double lat1, double lon1, double lat2, double lon2, double lat3, double lon3, \
            double& lat, double& lon) {                                                   \
    return OnePoint(Solver, InFirstZone(lat1, lon1, lat2, lon2, lat3, lon3), lat, lon);   \
  }

// To add a routine, add a line here and a matching declaration in the header. The solver's
// signature must match the function pointer type of its helper, or the line does not compile.
ZELKOR_POINT_WRAPPER(Schwerpunkt, XYSchwerpunkt)
ZELKOR_POINT_WRAPPER(Hoehenschnittpunkt, XYHoehenschnittpunkt)
ZELKOR_POINT_WRAPPER(Lemoinepunkt, XYLemoinepunkt)
ZELKOR_POINT_WRAPPER(Napoleonpunkt, XYNapoleonpunkt)
ZELKOR_POINT_WRAPPER(Feuerbachpunkt, XYFeuerbachpunkt)
ZELKOR_POINT_WRAPPER(Spiekerpunkt, XYSpiekerpunkt)
ZELKOR_POINT_WRAPPER(Gergonnepunkt, XYGergonnepunkt)
ZELKOR_POINT_WRAPPER(Lot, XYLot)
ZELKOR_POINT_WRAPPER(Spiegel, XYSpiegel)
#undef ZELKOR_POINT_WRAPPER

#define ZELKOR_CIRCLE_WRAPPER(Name, Solver)                                                     \
  bool Name(double lat1, double lon1, double lat2, double lon2, double lat3, double lon3,      \
            double& lat, double& lon, double& radius) {                                        \
    return Circle(Solver, InFirstZone(lat1, lon1, lat2, lon2, lat3, lon3), lat, lon, radius); \
  }

ZELKOR_CIRCLE_WRAPPER(Innenkreis, XYInnenkreis)
ZELKOR_CIRCLE_WRAPPER(Umkreis, XYUmkreis)
ZELKOR_CIRCLE_WRAPPER(Feuerbachkreis, XYFeuerbachkreis)
#undef ZELKOR_CIRCLE_WRAPPER

#define ZELKOR_TRIPLE_WRAPPER(Name, Solver)                                                   \
  bool Name(double lat1, double lon1, double lat2, double lon2, double lat3, double lon3,    \
            double& latA, double& lonA, double& latB, double& lonB, double& latC,            \
            double& lonC) {                                                                  \
    return Triple(Solver, InFirstZone(lat1, lon1, lat2, lon2, lat3, lon3), latA, lonA, latB, \
                  lonB, latC, lonC);                                                         \
  }

ZELKOR_TRIPLE_WRAPPER(Halbewinkelpunkte, XYHalbewinkelpunkte)
ZELKOR_TRIPLE_WRAPPER(Halbesteitenpunkte, XYHalbesteitenpunkte)
ZELKOR_TRIPLE_WRAPPER(Hoehenpunkte, XYHoehenpunkte)
ZELKOR_TRIPLE_WRAPPER(Symmedianpunkte, XYSymmedianpunkte)
#undef ZELKOR_TRIPLE_WRAPPER

bool Ankreise(double lat1, double lon1, double lat2, double lon2, double lat3, double lon3,
              double& latA, double& lonA, double& radiusA, double& latB, double& lonB,
              double& radiusB, double& latC, double& lonC, double& radiusC) {
  const Triangle t = InFirstZone(lat1, lon1, lat2, lon2, lat3, lon3);
  GK k[3];
  double r[3];
  // Centre and radius alternate in this argument list, which is why none of the three helper
  // shapes fits.
  if (!XYAnkreise(t.p[0].x, t.p[0].y, t.p[1].x, t.p[1].y, t.p[2].x, t.p[2].y, k[0].x, k[0].y,
                  r[0], k[1].x, k[1].y, r[1], k[2].x, k[2].y, r[2]))
    return false;
  ToWGS84(k[0], latA, lonA);
  ToWGS84(k[1], latB, lonB);
  ToWGS84(k[2], latC, lonC);
  // The radii are copied only after success, like the centres, so the nine outputs change together
  // or not at all.
  radiusA = r[0];
  radiusB = r[1];
  radiusC = r[2];
  return true;
}

}  // namespace zelkor
