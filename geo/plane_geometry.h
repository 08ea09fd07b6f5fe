// Construction solvers in a flat metric x-y plane: line and segment crossings,
// circle crossings, bearing lines on circles, the apex of a seen angle, the
// largest equilateral triangle through three points and the circumcentre.
//
// Frame: x east, y north, metres (the WGS84 wrappers pass the Gauss-Krueger
// right value as x and the high value as y). Bearings are degrees clockwise
// from north (+y); bearing a has the direction (cos(90 - a), sin(90 - a)).
// Points are passed as x then y, in the order named.
//
// A routine that can fail returns true (solvable) or false (not solvable) and
// never raises. Degenerate input (equal centres, a zero direction, parallel
// lines, two equal points where a direction is needed) is "not solvable":
// no NaN or infinity is ever written. Out-parameters a routine does not write
// keep the caller's values.
#pragma once

namespace zelkor {

// Twice the signed area of the triangle P1 P2 P3; positive when counter-clockwise.
double XYOrientation(double x1, double y1, double x2, double y2, double x3, double y3);

// Crossing of the line through P1, P2 with the line through P3, P4. Coinciding
// lines give P1 (or else P2) when it lies in the box of P3, P4. With `segments`
// the crossing must lie within both segments' ranges; a failing x test returns
// false before y is written, a failing y test returns false with both written.
// Parallel distinct lines, and a line given by two equal points, return false
// with nothing written.
bool XYLineIntersection(double x1, double y1, double x2, double y2, double x3, double y3,
                        double x4, double y4, double& x, double& y, bool segments);

// Crossings of the circle (C1, r1) with the circle (C2, r2). The first point lies
// left of the direction C1 -> C2. Touching circles give two equal points. False
// (nothing written) when the circles do not meet or the centres are equal.
bool XYBogenschnitt(double cx1, double cy1, double cx2, double cy2, double r1, double r2,
                    double& x1, double& y1, double& x2, double& y2);

// Crossings of the circle (C, radius) with the line through P on `bearing`
// (degrees). The first point is the one further along the bearing. False
// (nothing written) when the line misses the circle.
bool XYKreislinie(double cx, double cy, double px, double py, double radius, double bearing,
                  double& x1, double& y1, double& x2, double& y2);

// Apex M left of P1 -> P2 from which the segment P1 P2 is seen under the angle
// `angle` (degrees). False (nothing written) for P1 = P2 and for angles whose
// two construction lines are parallel (0 and 180 degrees).
bool XYMidpointAngle(double x1, double y1, double x2, double y2, double angle, double& x,
                     double& y);

// Crossings of the line through P with direction (dx, dy) and the circle
// (C, radius). Returns 2 (two points), 1 (touching: both points equal) or 0
// (the line misses: all four outputs 0). A zero direction returns 0 with
// nothing written.
int XYLineCircle(double px, double py, double dx, double dy, double cx, double cy, double radius,
                 double& x1, double& y1, double& x2, double& y2);

// -1.0 for negative x, else 1.0 (zero counts as positive).
double SignNonZero(double x);

// Writes A when A is farther from R than B, else B (also on a tie).
void XYFartherPoint(double rx, double ry, double ax, double ay, double bx, double by, double& x,
                    double& y);

// Vertices of the largest equilateral triangle whose sides pass through P1, P2
// and P3, one on each side. False (nothing written) when two points are equal
// or the construction degenerates.
bool XYMax3Point(double x1, double y1, double x2, double y2, double x3, double y3, double& vx1,
                 double& vy1, double& vx2, double& vy2, double& vx3, double& vy3);

// Centre of the circle through P1, P2, P3. Three points on one line give
// m1 + e1 (the midpoint of P1 P2 moved by the rotated side vector).
void XYCircumcircle(double x1, double y1, double x2, double y2, double x3, double y3,
                    double& cx, double& cy);

// Crossing of the closed segments P1 P2 and P3 P4. Segments that do not cross
// write (0, 0) and return false; parallel segments return false with nothing written.
bool XYKreuzstrecken(double x1, double y1, double x2, double y2, double x3, double y3,
                     double x4, double y4, double& x, double& y);

// Puts P1, P2, P3 in counter-clockwise order by swapping P1 and P2 when the
// triangle is clockwise; a triangle of zero area stays as it is.
void XYOrientTriangle(double& x1, double& y1, double& x2, double& y2, double& x3, double& y3);

}  // namespace zelkor
