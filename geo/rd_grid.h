#pragma once
// WGS84 degrees <-> Dutch RD grid (Rijksdriehoeksmeting): a double
// stereographic projection of the Bessel ellipsoid through a Gauss sphere, with
// the datum taken care of by a linear correction in 1e-5 degree. x is the east
// value (false origin 155000 m), y the north value (false origin 463000 m).
// Meant for the Netherlands and its surroundings; far away the numbers carry
// no meaning.

namespace zelkor {

void WGS84ToRD(double latitude, double longitude, double& x, double& y);
void RDToWGS84(double x, double y, double& latitude, double& longitude);

}  // namespace zelkor
