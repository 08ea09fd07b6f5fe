/*
 * Orders three vertices and crosses two lines for the triangle constructions, handing on a result
 * only when the plane routine beneath reports one.
 */
#include "geo/triangle_point.h"

#include "geo/plane_geometry.h"

namespace zelkor::triangle {

bool Oriented(double x1, double y1, double x2, double y2, double x3, double y3, Pt& a, Pt& b,
              Pt& c) {
  if (!(XYOrientation(x1, y1, x2, y2, x3, y3) != 0)) return false;
  XYOrientTriangle(x1, y1, x2, y2, x3, y3);
  a = {x1, y1};
  b = {x2, y2};
  c = {x3, y3};
  return true;
}

bool Cross(Pt a1, Pt a2, Pt b1, Pt b2, Pt& out, bool segments) {
  // A local takes the result, so a failed crossing leaves out untouched.
  Pt p;
  if (!XYLineIntersection(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y, p.x, p.y, segments))
    return false;
  out = p;
  return true;
}

}  // namespace zelkor::triangle
