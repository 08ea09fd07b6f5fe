/*
 * Finds the points where perpendiculars, bisectors and symmedians from a vertex meet the opposite
 * side, along with mirror images and side midpoints. Lot and BisectorFoot are the base: Spiegel
 * mirrors through the foot from Lot, and SymmedianFoot mirrors a median point in the bisector. The
 * triple functions apply these to each vertex in turn, and the XY functions wrap them for plain
 * coordinates. Triples depend on the order of the corners, so the triangle is oriented before they
 * run.
 */
#include "geo/triangle_feet.h"

#include <algorithm>
#include <cmath>

#include "geo/plane_geometry.h"
#include "geo/triangle_point.h"

namespace zelkor {

namespace triangle {

bool Lot(Pt p1, Pt p2, Pt p3, Pt& foot) {
  const Pt d = p2 - p1;
  const double len2 = d.x * d.x + d.y * d.y;
  if (!(len2 > 0)) return false;  // no line through two equal points
  // Position of the foot along P1 P2, 0 at P1 and 1 at P2. It is not clamped, because the foot
  // belongs to the whole line: P1 (0, 0), P2 (4, 0), P3 (6, 3) give u = 24 / 16 = 1.5 and the foot
  // (6, 0).
  const double u = ((p3.x - p1.x) * d.x + (p3.y - p1.y) * d.y) / len2;
  const Pt f = p1 + u * d;
  if (!Finite(f)) return false;
  foot = f;
  return true;
}

bool Spiegel(Pt p1, Pt p2, Pt p3, Pt& image) {
  Pt f;
  if (!Lot(p1, p2, p3, f)) return false;
  // The image is assigned before it is tested, so after a false result it may hold a value that is
  // not finite. The callers here pass a local and drop it on failure.
  image = f + (f - p3);
  return Finite(image);
}

bool BisectorFoot(Pt p, Pt v, Pt q, Pt& foot) {
  const double vp = Length(p - v), vq = Length(q - v);
  if (!(vp > 0 && vq > 0)) return false;
  // Two points at the same distance from V on both legs; their midpoint lies on the bisector.
  const double len = 3 * std::max(vp, vq);
  // Equal lengths on both legs are what put the midpoint on the bisector; scaling by the longer
  // leg keeps it well away from V unless the angle is nearly straight. With V (0, 0), P (4, 0), Q
  // (0, 3), len is 12, w is (6, 6) and the foot on Q P is (12/7, 12/7).
  const Pt u1 = v + len * (p - v) / vp;
  const Pt u2 = v + len * (q - v) / vq;
  const Pt w = 0.5 * (u1 + u2);
  return Cross(v, w, q, p, foot);
}

// V W is the bisector, M a point of the median and S T the opposite side. Mirroring M in the
// bisector gives a second point of the symmedian. For V (0, 0), S (4, 0), T (0, 3), the median
// point (2, 1.5) goes to (1.5, 2) and the foot is (1.44, 1.92).
bool SymmedianFoot(Pt v, Pt w, Pt m, Pt s, Pt t, Pt& foot) {
  Pt r;
  if (!Spiegel(v, w, m, r)) return false;
  return Cross(v, r, s, t, foot);
}

// Entry k belongs to the side opposite vertex k. The other triples keep the same order, and
// Symmedians relies on it when it pairs m[k] with w[k].
void Midpoints(Pt a, Pt b, Pt c, Pt out[3]) {
  out[0] = 0.5 * (b + c);
  out[1] = 0.5 * (c + a);
  out[2] = 0.5 * (a + b);
}

bool Altitudes(Pt a, Pt b, Pt c, Pt out[3]) {
  Pt f[3];
  // In an obtuse triangle two of these feet lie on the prolonged sides, which Lot allows. The
  // local array keeps out untouched when a later foot fails.
  if (!Lot(b, c, a, f[0]) || !Lot(c, a, b, f[1]) || !Lot(a, b, c, f[2])) return false;
  std::copy(f, f + 3, out);
  return true;
}

bool Bisectors(Pt a, Pt b, Pt c, Pt out[3]) {
  Pt f[3];
  // The vertex whose angle is halved is the middle argument, so the calls run through A, B and C.
  if (!BisectorFoot(c, a, b, f[0]) || !BisectorFoot(a, b, c, f[1]) ||
      !BisectorFoot(b, c, a, f[2]))
    return false;
  std::copy(f, f + 3, out);
  return true;
}

bool Symmedians(Pt a, Pt b, Pt c, Pt out[3]) {
  Pt m[3], w[3], f[3];
  Midpoints(a, b, c, m);
  if (!Bisectors(a, b, c, w)) return false;
  if (!SymmedianFoot(a, w[0], m[0], b, c, f[0]) || !SymmedianFoot(b, w[1], m[1], c, a, f[1]) ||
      !SymmedianFoot(c, w[2], m[2], a, b, f[2]))
    return false;
  std::copy(f, f + 3, out);
  return true;
}

}  // namespace triangle

using triangle::Pt;

namespace {

// Orients the triangle, runs a triple construction and writes its three points.
template <typename Triple>
bool OrientedTriple(double x1, double y1, double x2, double y2, double x3, double y3, double& ax,
                    double& ay, double& bx, double& by, double& cx, double& cy, Triple triple) {
  Pt a, b, c, out[3];
  if (!triangle::Oriented(x1, y1, x2, y2, x3, y3, a, b, c) || !triple(a, b, c, out)) return false;
  // All three points are tested before the first is written; testing and writing in one loop could
  // leave the caller with a partial result.
  for (const Pt& p : out)
    if (!triangle::Finite(p)) return false;
  triangle::Put(out[0], ax, ay);
  triangle::Put(out[1], bx, by);
  triangle::Put(out[2], cx, cy);
  return true;
}

}  // namespace

// Positive angles turn counter-clockwise with x east and y north: (1, 0) by a quarter turn becomes
// (0, 1). x and y are copies, so the outputs may be the caller's own input variables.
void XYRotate(double x, double y, double radians, double& rx, double& ry) {
  const double c = std::cos(radians), s = std::sin(radians);
  rx = x * c - y * s;
  ry = x * s + y * c;
}

bool XYLot(double x1, double y1, double x2, double y2, double x3, double y3, double& x,
           double& y) {
  Pt f;
  if (!triangle::Lot({x1, y1}, {x2, y2}, {x3, y3}, f)) return false;
  triangle::Put(f, x, y);
  return true;
}

bool XYSpiegel(double x1, double y1, double x2, double y2, double x3, double y3, double& x,
               double& y) {
  Pt m;
  if (!triangle::Spiegel({x1, y1}, {x2, y2}, {x3, y3}, m)) return false;
  triangle::Put(m, x, y);
  return true;
}

bool XYWinkelhalbierende(double px, double py, double vx, double vy, double qx, double qy,
                         double& x, double& y) {
  Pt f;
  if (!triangle::BisectorFoot({px, py}, {vx, vy}, {qx, qy}, f)) return false;
  triangle::Put(f, x, y);
  return true;
}

bool XYSymmedianFoot(double vx, double vy, double wx, double wy, double mx, double my, double sx,
                     double sy, double tx, double ty, double& x, double& y) {
  Pt f;
  if (!triangle::SymmedianFoot({vx, vy}, {wx, wy}, {mx, my}, {sx, sy}, {tx, ty}, f)) return false;
  triangle::Put(f, x, y);
  return true;
}

bool XYHalbesteitenpunkte(double x1, double y1, double x2, double y2, double x3, double y3,
                          double& ax, double& ay, double& bx, double& by, double& cx, double& cy) {
  // Side midpoints exist for any three points; only the order needs the orientation.
  Pt p[3] = {{x1, y1}, {x2, y2}, {x3, y3}}, out[3];
  // Called directly instead of through OrientedTriple, which would return false for a degenerate
  // triangle, although three points on one line still have midpoints.
  XYOrientTriangle(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
  triangle::Midpoints(p[0], p[1], p[2], out);
  for (const Pt& q : out)
    if (!triangle::Finite(q)) return false;
  triangle::Put(out[0], ax, ay);
  triangle::Put(out[1], bx, by);
  triangle::Put(out[2], cx, cy);
  return true;
}

bool XYHoehenpunkte(double x1, double y1, double x2, double y2, double x3, double y3, double& ax,
                    double& ay, double& bx, double& by, double& cx, double& cy) {
  return OrientedTriple(x1, y1, x2, y2, x3, y3, ax, ay, bx, by, cx, cy, triangle::Altitudes);
}

bool XYHalbewinkelpunkte(double x1, double y1, double x2, double y2, double x3, double y3,
                         double& ax, double& ay, double& bx, double& by, double& cx, double& cy) {
  return OrientedTriple(x1, y1, x2, y2, x3, y3, ax, ay, bx, by, cx, cy, triangle::Bisectors);
}

bool XYSymmedianpunkte(double x1, double y1, double x2, double y2, double x3, double y3,
                       double& ax, double& ay, double& bx, double& by, double& cx, double& cy) {
  return OrientedTriple(x1, y1, x2, y2, x3, y3, ax, ay, bx, by, cx, cy, triangle::Symmedians);
}

}  // namespace zelkor
