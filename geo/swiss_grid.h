#pragma once
// WGS84 degrees <-> Swiss grid (oblique Mercator on the Bessel ellipsoid with a
// seven-parameter datum shift). The north value (false origin 200000 m) comes
// first in every argument list, the east value (false origin 600000 m) second.
// Meant for Switzerland and its surroundings.

namespace zelkor {

void WGS84ToCH(double latitude, double longitude, double& north, double& east);
void CHToWGS84(double north, double east, double& latitude, double& longitude);

}  // namespace zelkor
