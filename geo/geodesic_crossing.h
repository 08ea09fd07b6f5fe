// Where two geodesics on the WGS84 ellipsoid cross: each leaves an observer on
// a bearing (degrees clockwise from true north). Positions in decimal degrees,
// distances in metres.
//
// Two geodesics cross about twice around the globe, roughly half a
// circumference apart. A crossing lies "ahead" of an observer when the
// shortest geodesic from the observer to it leaves on the observer's bearing:
// it is reached going forward before the antipodal region, as a sighting line
// reaches its target. The crossing is solved on the ellipsoid itself: from
// the crossing of the two great circles on a sphere, Newton steps in the
// tangent plane at the current estimate, each measured with the geodesic
// routines of geo/geodesic.h, until the estimate moves by less than a
// nanometre or stops improving (at least below a millimetre).
#pragma once

namespace zelkor {

struct TGeodesicCrossing {
  double lat = 0, lon = 0;
  // Signed distances along each geodesic from its observer to the crossing:
  // positive along the bearing, negative behind the observer.
  double distance1 = 0, distance2 = 0;
  // The shortest geodesic from each observer to the crossing leaves on that
  // observer's bearing (the crossing is where both sightlines meet).
  bool ahead = false;
};

// The crossings of the two geodesics that lie within half a circumference of
// both observers (forwards or backwards), nearest first (by the sum of the
// absolute distances). Returns how many were found: 0 when the geodesics do
// not cross there (the same geodesic, or lines that meet only at a grazing
// angle too flat to place the crossing), otherwise mostly 2; near an
// observer's antipode, where the geodesics of the ellipsoid gather, a few
// more. Input that is not finite or a latitude beyond 90 degrees gives 0.
inline constexpr int MaxGeodesicCrossings = 8;
int GeodesicCrossings(double lat1, double lon1, double bearing1, double lat2, double lon2,
                      double bearing2, TGeodesicCrossing crossings[MaxGeodesicCrossings]);

// The nearest crossing ahead of both observers; false when there is none
// (bearings that diverge, a crossing behind an observer, or the same
// geodesic). lat and lon are written only on true.
bool GeodesicRaysCross(double lat1, double lon1, double bearing1, double lat2, double lon2,
                       double bearing2, double& lat, double& lon);

}  // namespace zelkor
