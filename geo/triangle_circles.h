// Circles of a plane triangle: circumcircle, nine-point circle, incircle and
// the three excircles. Plane of the plane solvers (x east, y north, metres);
// radii in the same metres.
//
// Every routine returns true when it wrote its results and false, writing
// nothing, for a degenerate triangle (two equal points, three points on one
// line): no NaN or infinity is handed on.
#pragma once

namespace zelkor {

// Crossing of the perpendicular bisectors of P1 P2 and P2 P3; radius to P1.
bool XYUmkreis(double x1, double y1, double x2, double y2, double x3, double y3, double& cx,
               double& cy, double& radius);

// Nine-point circle: the circumcircle of the three side midpoints.
bool XYFeuerbachkreis(double x1, double y1, double x2, double y2, double x3, double y3,
                      double& cx, double& cy, double& radius);

// Incircle: radius from the side lengths, centre through the three touching points.
bool XYInnenkreis(double x1, double y1, double x2, double y2, double x3, double y3, double& cx,
                  double& cy, double& radius);

// Excircle opposite V, touching the side U W.
bool XYAnkreis(double ux, double uy, double vx, double vy, double wx, double wy, double& cx,
               double& cy, double& radius);

// The excircles opposite A, B and C of the counter-clockwise triangle, each as
// centre x, centre y, radius.
bool XYAnkreise(double x1, double y1, double x2, double y2, double x3, double y3, double& ax,
                double& ay, double& ar, double& bx, double& by, double& br, double& cx,
                double& cy, double& cr);

}  // namespace zelkor
