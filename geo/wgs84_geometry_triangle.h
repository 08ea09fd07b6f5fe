// Triangle centres, circles and feet for WGS84 positions: the plane routines
// of geo/triangle_*.h run in the Gauss-Krueger zone of the first point, which
// stays forced after the call (see geo/wgs84_geometry.h). Positions are WGS84
// decimal degrees, latitude first; radii are metres in that plane. Each
// routine writes its outputs only when it returns true; false means a
// degenerate triangle, and the caller's values stay.
#pragma once

namespace zelkor {

bool Schwerpunkt(double lat1, double lon1, double lat2, double lon2, double lat3, double lon3,
                 double& lat, double& lon);
bool Hoehenschnittpunkt(double lat1, double lon1, double lat2, double lon2, double lat3,
                        double lon3, double& lat, double& lon);
bool Lemoinepunkt(double lat1, double lon1, double lat2, double lon2, double lat3, double lon3,
                  double& lat, double& lon);
bool Napoleonpunkt(double lat1, double lon1, double lat2, double lon2, double lat3, double lon3,
                   double& lat, double& lon);
bool Feuerbachpunkt(double lat1, double lon1, double lat2, double lon2, double lat3, double lon3,
                    double& lat, double& lon);
bool Spiekerpunkt(double lat1, double lon1, double lat2, double lon2, double lat3, double lon3,
                  double& lat, double& lon);
bool Gergonnepunkt(double lat1, double lon1, double lat2, double lon2, double lat3, double lon3,
                   double& lat, double& lon);

// Foot of the perpendicular from P3 on the line P1 P2, and P3's mirror image in it.
bool Lot(double lat1, double lon1, double lat2, double lon2, double lat3, double lon3,
         double& lat, double& lon);
bool Spiegel(double lat1, double lon1, double lat2, double lon2, double lat3, double lon3,
             double& lat, double& lon);

// Centre and radius (metres).
bool Innenkreis(double lat1, double lon1, double lat2, double lon2, double lat3, double lon3,
                double& lat, double& lon, double& radius);
bool Umkreis(double lat1, double lon1, double lat2, double lon2, double lat3, double lon3,
             double& lat, double& lon, double& radius);
bool Feuerbachkreis(double lat1, double lon1, double lat2, double lon2, double lat3, double lon3,
                    double& lat, double& lon, double& radius);

// The excircles opposite A, B and C of the counter-clockwise triangle.
bool Ankreise(double lat1, double lon1, double lat2, double lon2, double lat3, double lon3,
              double& latA, double& lonA, double& radiusA, double& latB, double& lonB,
              double& radiusB, double& latC, double& lonC, double& radiusC);

// Point triples in vertex order A, B, C of the counter-clockwise triangle.
bool Halbewinkelpunkte(double lat1, double lon1, double lat2, double lon2, double lat3,
                       double lon3, double& latA, double& lonA, double& latB, double& lonB,
                       double& latC, double& lonC);
bool Halbesteitenpunkte(double lat1, double lon1, double lat2, double lon2, double lat3,
                        double lon3, double& latA, double& lonA, double& latB, double& lonB,
                        double& latC, double& lonC);
bool Hoehenpunkte(double lat1, double lon1, double lat2, double lon2, double lat3, double lon3,
                  double& latA, double& lonA, double& latB, double& lonB, double& latC,
                  double& lonC);
bool Symmedianpunkte(double lat1, double lon1, double lat2, double lon2, double lat3, double lon3,
                     double& latA, double& lonA, double& latB, double& lonB, double& latC,
                     double& lonC);

}  // namespace zelkor
