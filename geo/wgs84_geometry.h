// The plane solvers for WGS84 positions, and the cross bearings. Every routine
// forces the Gauss-Krueger zone of its first point (GKZoneOf of its longitude),
// maps all its points into that one zone with WGS84ToGK, solves in the plane
// (radii and angles pass unchanged, in metres and degrees) and maps the results
// back with GKToWGS84. Bearings are true bearings, as a compass gives them:
// each is turned by the meridian convergence at its point into the grid
// bearing the plane needs (up to about a degree within a zone). The zone stays forced after the call, for
// every later conversion in the process (see geo/gauss_krueger.h).
//
// Positions are WGS84 decimal degrees, latitude first. A routine with a
// boolean result writes its outputs only when it returns true; on false the
// caller's values stay (Kreuzstrecken: see there).
#pragma once

#include <string>

namespace zelkor {

// Crossings of the circle (centre 1, radius 1) with the circle (centre 2, radius 2).
bool Bogenschnitt(double lat1, double lon1, double lat2, double lon2, double radius1,
                  double radius2, double& latA, double& lonA, double& latB, double& lonB);

// Crossings of the circle (centre C, radius) with the line through P on `bearing`.
bool Kreislinie(double latC, double lonC, double latP, double lonP, double radius, double bearing,
                double& latA, double& lonA, double& latB, double& lonB);

// Apex left of P1 -> P2 from which P1 and P2 are seen under `angle` degrees.
bool MidpointAngle(double lat1, double lon1, double lat2, double lon2, double angle, double& lat,
                   double& lon);

// Vertices of the largest equilateral triangle with a side through each point.
bool Max3Point(double lat1, double lon1, double lat2, double lon2, double lat3, double lon3,
               double& latA, double& lonA, double& latB, double& lonB, double& latC,
               double& lonC);

// Centre of the circle through the three points (see XYCircumcircle).
void Circumcircle(double lat1, double lon1, double lat2, double lon2, double lat3, double lon3,
                  double& lat, double& lon);

// Crossing of the segments P1 P2 and P3 P4, each the shortest geodesic
// between its end points, solved on the ellipsoid like the cross bearings.
// Segments that miss each other return false and write the position of the
// plane point (0, 0) of the zone; segments parallel in the plane (or of no
// length) return false and write nothing.
bool Kreuzstrecken(double lat1, double lon1, double lat2, double lon2, double lat3, double lon3,
                   double lat4, double lon4, double& lat, double& lon);

// The cross bearings are solved on the ellipsoid, not in the plane: the
// target lies where the two geodesics leaving the observers on their bearings
// cross (geo/geodesic_crossing.h), and the bearings to a target are the
// azimuths of the geodesics to it. The zone of P1 is forced all the same.
//
// Target seen from P1 on bearing 1 and from P2 on bearing 2 (degrees).
// The target as a sighting gives it: the nearest crossing ahead of both
// observers. False when the bearings do not cross ahead of both (they
// diverge, the crossing lies behind an observer, or both lie on one
// geodesic); lat and lon then hold P2.
bool KreuzpeilungMeets(double lat1, double lon1, double bearing1, double lat2, double lon2,
                       double bearing2, double& lat, double& lon);
// Why KreuzpeilungMeets found no target, in the loaded language (Windows-1252).
std::string KreuzpeilungRefusalText();

// Bearings (degrees, 0 <= b < 360) from P1 and from P2 to the target T: the
// azimuths of the shortest geodesics. A target on P1 gives 0 and 0; a target
// on P2 gives bearing 2 = 0.
void KreuzpeilungBearings(double lat1, double lon1, double& bearing1, double lat2, double lon2,
                          double& bearing2, double latT, double lonT);

}  // namespace zelkor
