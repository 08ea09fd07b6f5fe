// Feet, mirror images and side points of a plane triangle: the perpendicular
// foot and mirror image of a point on a line, and the triples of side
// midpoints, altitude feet, angle-bisector feet and symmedian feet.
//
// Plane of the plane solvers: x east, y north, metres. Routines that orient
// first put the three points in counter-clockwise order A, B, C and return
// their triples in vertex order: the first belongs to A (a point on side BC),
// the second to B (on CA), the third to C (on AB).
//
// Every routine returns true when it wrote its results and false, writing
// nothing, when the input is degenerate (two equal points, a triangle of zero
// area): no NaN or infinity is handed on.
#pragma once

namespace zelkor {

// (x, y) rotated by `radians` counter-clockwise.
void XYRotate(double x, double y, double radians, double& rx, double& ry);

// Foot of the perpendicular from P3 on the line through P1 and P2.
bool XYLot(double x1, double y1, double x2, double y2, double x3, double y3, double& x,
           double& y);

// Mirror image of P3 in the line through P1 and P2.
bool XYSpiegel(double x1, double y1, double x2, double y2, double x3, double y3, double& x,
               double& y);

// Foot, on the line through Q and P, of the inner bisector of the angle P V Q.
bool XYWinkelhalbierende(double px, double py, double vx, double vy, double qx, double qy,
                         double& x, double& y);

// Foot, on the line through S and T, of the line from V through the side
// midpoint M mirrored in the bisector line V W.
bool XYSymmedianFoot(double vx, double vy, double wx, double wy, double mx, double my, double sx,
                     double sy, double tx, double ty, double& x, double& y);

// (B + C) / 2, (C + A) / 2, (A + B) / 2 of the oriented triangle.
bool XYHalbesteitenpunkte(double x1, double y1, double x2, double y2, double x3, double y3,
                          double& ax, double& ay, double& bx, double& by, double& cx, double& cy);

// Feet of the altitudes from A, B and C.
bool XYHoehenpunkte(double x1, double y1, double x2, double y2, double x3, double y3, double& ax,
                    double& ay, double& bx, double& by, double& cx, double& cy);

// Feet of the inner angle bisectors from A, B and C on the opposite sides.
bool XYHalbewinkelpunkte(double x1, double y1, double x2, double y2, double x3, double y3,
                         double& ax, double& ay, double& bx, double& by, double& cx, double& cy);

// Feet of the symmedians from A, B and C on the opposite sides.
bool XYSymmedianpunkte(double x1, double y1, double x2, double y2, double x3, double y3,
                       double& ax, double& ay, double& bx, double& by, double& cx, double& cy);

}  // namespace zelkor
