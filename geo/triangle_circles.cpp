/*
 * Constructs the circles of a triangle by crossing straight lines and measuring or computing a
 * radius. The functions in the triangle namespace work on points and report failure through their
 * bool; the XY functions unpack coordinates, call them with local results and copy those out on
 * success. Umkreis is the shared step: the nine-point circle gives it side midpoints, the incircle
 * its touching points. The excircles rest on bisector feet instead.
 */
#include "geo/triangle_circles.h"

#include <cmath>

#include "geo/plane_geometry.h"
#include "geo/triangle_point.h"

namespace zelkor {

namespace triangle {

namespace {

// Checks before it assigns, so a centre or radius that is not finite leaves c and r as they were.
bool PutCircle(Pt centre, double radius, Pt& c, double& r) {
  if (!Finite(centre) || !std::isfinite(radius)) return false;
  c = centre;
  r = radius;
  return true;
}

bool Ankreis(Pt u, Pt v, Pt w, Pt& centre, double& radius) {
  Pt f1, f2, k, foot;
  // V mirrored in W lies on the side V W prolonged past W, so the legs from W to U and to this
  // point enclose the exterior angle. Its bisector meets the one from V in the excentre. U (4, 0),
  // V (0, 0), W (0, 3) give the point (0, 6), centre (6, 6) and radius 6.
  const Pt v_beyond_w = 2 * w - v;
  if (!BisectorFoot(u, v, w, f1) || !BisectorFoot(u, w, v_beyond_w, f2) ||
      !Cross(v, f1, w, f2, k) || !Lot(u, w, k, foot))
    return false;
  return PutCircle(k, Length(k - foot), centre, radius);
}

}  // namespace

bool Umkreis(Pt p1, Pt p2, Pt p3, Pt& centre, double& radius) {
  // Each e is its side turned by 90 degrees, so m and m + e are two points of the perpendicular
  // bisector.
  const Pt m1 = 0.5 * (p1 + p2), e1 = {-(p2.y - p1.y), p2.x - p1.x};
  const Pt m2 = 0.5 * (p2 + p3), e2 = {-(p3.y - p2.y), p3.x - p2.x};
  Pt k;
  if (!Cross(m1, m1 + e1, m2, m2 + e2, k)) return false;  // a point twice, or one line
  return PutCircle(k, Length(k - p1), centre, radius);
}

bool Feuerbachkreis(Pt p1, Pt p2, Pt p3, Pt& centre, double& radius) {
  return Umkreis(0.5 * (p1 + p2), 0.5 * (p2 + p3), 0.5 * (p3 + p1), centre, radius);
}

bool Innenkreis(Pt p1, Pt p2, Pt p3, Pt& centre, double& radius) {
  Pt a, b, c;
  if (!Oriented(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, a, b, c)) return false;
  const double lc = Length(b - a), la = Length(c - b), lb = Length(a - c);
  if (!(lc > 0 && la > 0 && lb > 0)) return false;
  const double s = (la + lb + lc) / 2;
  // Heron's area divided by s, squared. A (0, 0), B (4, 0), C (0, 3) have lc 4, la 5, lb 3 and s
  // 6, so r2 = 2 * 3 * 1 / 6 = 1.
  const double r2 = (s - lc) * (s - lb) * (s - la) / s;
  if (!(r2 >= 0)) return false;  // three points on one line, up to rounding
  // The tangent from a vertex to the incircle is s minus the opposite side.
  const Pt t1 = a + (s - la) * ((b - a) / lc);
  const Pt t2 = b + (s - lb) * ((c - b) / la);
  const Pt t3 = c + (s - lc) * ((a - c) / lb);
  Pt k;
  double unused;
  if (!Umkreis(t1, t2, t3, k, unused)) return false;
  return PutCircle(k, std::sqrt(r2), centre, radius);
}

}  // namespace triangle

using triangle::Pt;

namespace {

bool WriteCircle(bool ok, Pt centre, double radius, double& cx, double& cy, double& r) {
  if (!ok) return false;
  triangle::Put(centre, cx, cy);
  r = radius;
  return true;
}

}  // namespace

bool XYUmkreis(double x1, double y1, double x2, double y2, double x3, double y3, double& cx,
               double& cy, double& radius) {
  Pt k;
  double r = 0;
  const bool ok = triangle::Umkreis({x1, y1}, {x2, y2}, {x3, y3}, k, r);
  return WriteCircle(ok, k, r, cx, cy, radius);
}

bool XYFeuerbachkreis(double x1, double y1, double x2, double y2, double x3, double y3,
                      double& cx, double& cy, double& radius) {
  Pt k;
  double r = 0;
  const bool ok = triangle::Feuerbachkreis({x1, y1}, {x2, y2}, {x3, y3}, k, r);
  return WriteCircle(ok, k, r, cx, cy, radius);
}

bool XYInnenkreis(double x1, double y1, double x2, double y2, double x3, double y3, double& cx,
                  double& cy, double& radius) {
  Pt k;
  double r = 0;
  const bool ok = triangle::Innenkreis({x1, y1}, {x2, y2}, {x3, y3}, k, r);
  return WriteCircle(ok, k, r, cx, cy, radius);
}

bool XYAnkreis(double ux, double uy, double vx, double vy, double wx, double wy, double& cx,
               double& cy, double& radius) {
  Pt k;
  double r = 0;
  const bool ok = triangle::Ankreis({ux, uy}, {vx, vy}, {wx, wy}, k, r);
  return WriteCircle(ok, k, r, cx, cy, radius);
}

bool XYAnkreise(double x1, double y1, double x2, double y2, double x3, double y3, double& ax,
                double& ay, double& ar, double& bx, double& by, double& br, double& cx,
                double& cy, double& cr) {
  Pt a, b, c, k[3];
  double r[3];
  // Ankreis takes the vertex opposite the circle as its middle argument. All three calls must
  // succeed before the first write, so the nine outputs change together or not at all.
  if (!triangle::Oriented(x1, y1, x2, y2, x3, y3, a, b, c) ||
      !triangle::Ankreis(c, a, b, k[0], r[0]) ||  // opposite A
      !triangle::Ankreis(a, b, c, k[1], r[1]) ||  // opposite B
      !triangle::Ankreis(b, c, a, k[2], r[2]))    // opposite C
    return false;
  WriteCircle(true, k[0], r[0], ax, ay, ar);
  WriteCircle(true, k[1], r[1], bx, by, br);
  WriteCircle(true, k[2], r[2], cx, cy, cr);
  return true;
}

}  // namespace zelkor
