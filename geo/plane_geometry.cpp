#include "geo/plane_geometry.h"
#include "geo/angle_units.h"

#include <cmath>
#include <utility>

namespace zelkor {

namespace {


bool Finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// True when p lies outside the axis-parallel box of a and b on one side.
bool OutsideBox(double px, double py, double ax, double ay, double bx, double by) {
  return (px > ax && px > bx) || (py > ay && py > by) || (px < ax && px < bx) ||
         (py < ay && py < by);
}

// Beyond both ends of [a, b] on either side.
bool OutsideRange(double v, double a, double b) {
  return (v > a && v > b) || (v < a && v < b);
}

void RotateDegrees(double vx, double vy, double degrees, double& rx, double& ry) {
  const double phi = degrees * kPi / 180;
  const double c = std::cos(phi);
  const double s = std::sin(phi);
  rx = vx * c - vy * s;
  ry = vx * s + vy * c;
}

}  // namespace

double XYOrientation(double x1, double y1, double x2, double y2, double x3, double y3) {
  // x1 y2 + x2 y3 + x3 y1 - x3 y2 - x1 y3 - x2 y1, written relative to P1: the
  // same value without the cancellation of products of large grid values.
  return (x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1);
}

bool XYLineIntersection(double x1, double y1, double x2, double y2, double x3, double y3,
                        double x4, double y4, double& x, double& y, bool segments) {
  // The line equations are set up relative to P1, which keeps the products
  // small for grid values in the millions; the crossing is the same.
  const double a1 = y2 - y1, b1 = x1 - x2, c1 = 0.0;
  const double a2 = y4 - y3, b2 = x3 - x4, c2 = a2 * (x3 - x1) + b2 * (y3 - y1);
  // Two equal points give no line at all, not a line that coincides with every other.
  if ((a1 == 0 && b1 == 0) || (a2 == 0 && b2 == 0)) return false;
  const double det = a1 * b2 - a2 * b1;
  const double nx = b2 * c1 - b1 * c2;
  if (det == 0) {
    if (nx != 0) return false;  // parallel, apart
    if (!OutsideBox(x1, y1, x3, y3, x4, y4)) {
      x = x1;
      y = y1;
      return true;
    }
    if (!OutsideBox(x2, y2, x3, y3, x4, y4)) {
      x = x2;
      y = y2;
      return true;
    }
    return false;
  }
  const double cx = x1 + nx / det;
  const double cy = y1 + (a1 * c2 - a2 * c1) / det;
  if (!Finite(cx, cy)) return false;
  if (segments && (OutsideRange(cx, x1, x2) || OutsideRange(cx, x3, x4))) {
    x = cx;  // the x test fails after x is written; y stays
    return false;
  }
  x = cx;
  y = cy;
  if (segments && (OutsideRange(cy, y1, y2) || OutsideRange(cy, y3, y4))) return false;
  return true;
}

bool XYBogenschnitt(double cx1, double cy1, double cx2, double cy2, double r1, double r2,
                    double& x1, double& y1, double& x2, double& y2) {
  const double dx = cx2 - cx1, dy = cy2 - cy1;
  const double d = std::sqrt(dx * dx + dy * dy);
  if (!(d > 0)) return false;  // equal centres: no single crossing pair
  const double a = (d * d + r1 * r1 - r2 * r2) / (2 * d);
  const double h2 = r1 * r1 - a * a;
  if (!(h2 >= 0)) return false;
  const double h = std::sqrt(h2);
  const double ux = dx / d, uy = dy / d;
  const double ax = cx1 + a * ux, ay = cy1 + a * uy;
  const double px = ax - uy * h, py = ay + ux * h;
  const double qx = ax + uy * h, qy = ay - ux * h;
  if (!Finite(px, py) || !Finite(qx, qy)) return false;
  x1 = px;
  y1 = py;
  x2 = qx;
  y2 = qy;
  return true;
}

bool XYKreislinie(double cx, double cy, double px, double py, double radius, double bearing,
                  double& x1, double& y1, double& x2, double& y2) {
  const double theta = (90 - bearing) * kPi / 180;
  const double dx = std::cos(theta), dy = std::sin(theta);
  const double qx = px - cx, qy = py - cy;
  const double b = qx * dx + qy * dy;
  const double c = qx * qx + qy * qy - radius * radius;
  const double disc = b * b - c;
  if (!(disc >= 0)) return false;
  const double s = std::sqrt(disc / std::sqrt(dx * dx + dy * dy));
  const double t1 = -b + s, t2 = -b - s;
  const double ex1 = px + t1 * dx, ey1 = py + t1 * dy;
  const double ex2 = px + t2 * dx, ey2 = py + t2 * dy;
  if (!Finite(ex1, ey1) || !Finite(ex2, ey2)) return false;
  x1 = ex1;
  y1 = ey1;
  x2 = ex2;
  y2 = ey2;
  return true;
}

bool XYMidpointAngle(double x1, double y1, double x2, double y2, double angle, double& x,
                     double& y) {
  const double vx = x2 - x1, vy = y2 - y1;
  const double w = (180 - angle) / 2;
  double d1x, d1y, d2x, d2y;
  RotateDegrees(vx, vy, w, d1x, d1y);
  RotateDegrees(vx, vy, -w - 180, d2x, d2y);
  const double cross = d1x * d2y - d1y * d2x;
  // The two lines meet at the angle G: for G = 0 or 180 (and P1 = P2) they are
  // parallel up to the rounding of sin and cos, and the apex would be garbage.
  const double scale = (d1x * d1x + d1y * d1y);
  if (!(std::fabs(cross) > 1e-12 * scale)) return false;
  const double t = ((x1 - x2) * d2y - (y1 - y2) * d2x) / -cross;
  const double mx = x1 + t * d1x, my = y1 + t * d1y;
  if (!Finite(mx, my)) return false;
  x = mx;
  y = my;
  return true;
}

int XYLineCircle(double px, double py, double dx, double dy, double cx, double cy, double radius,
                 double& x1, double& y1, double& x2, double& y2) {
  const double dr = std::sqrt(dx * dx + dy * dy);
  if (!(dr > 0)) return 0;  // no direction, no line
  const double q1x = px - cx, q1y = py - cy;
  const double q2x = q1x + dx, q2y = q1y + dy;
  const double k = q1x * q2y - q2x * q1y;
  const double disc = radius * radius * dr * dr - k * k;
  if (std::fabs(disc) < 1e-5) {
    const double tx = k * dy / dr / dr + cx, ty = -k * dx / dr / dr + cy;
    if (!Finite(tx, ty)) return 0;
    x1 = x2 = tx;
    y1 = y2 = ty;
    return 1;
  }
  if (disc > 0) {
    const double root = std::sqrt(disc);
    const double sx = SignNonZero(dy) * dx * root, sy = std::fabs(dy) * root;
    const double ax = (k * dy + sx) / dr / dr + cx, ay = (-k * dx + sy) / dr / dr + cy;
    const double bx = (k * dy - sx) / dr / dr + cx, by = (-k * dx - sy) / dr / dr + cy;
    if (!Finite(ax, ay) || !Finite(bx, by)) return 0;
    x1 = ax;
    y1 = ay;
    x2 = bx;
    y2 = by;
    return 2;
  }
  x1 = y1 = x2 = y2 = 0;
  return 0;
}

double SignNonZero(double x) { return x < 0 ? -1.0 : 1.0; }

void XYFartherPoint(double rx, double ry, double ax, double ay, double bx, double by, double& x,
                    double& y) {
  const double da = (ax - rx) * (ax - rx) + (ay - ry) * (ay - ry);
  const double db = (bx - rx) * (bx - rx) + (by - ry) * (by - ry);
  if (da > db) {
    x = ax;
    y = ay;
  } else {
    x = bx;
    y = by;
  }
}

bool XYMax3Point(double x1, double y1, double x2, double y2, double x3, double y3, double& vx1,
                 double& vy1, double& vx2, double& vy2, double& vx3, double& vy3) {
  // The construction below is written for a clockwise triangle.
  if (XYOrientation(x1, y1, x2, y2, x3, y3) / 2 > 0) {
    std::swap(x2, x3);
    std::swap(y2, y3);
  }
  double m12x, m12y, m23x, m23y, m31x, m31y;
  if (!XYMidpointAngle(x1, y1, x2, y2, 120, m12x, m12y) ||
      !XYMidpointAngle(x2, y2, x3, y3, 120, m23x, m23y) ||
      !XYMidpointAngle(x3, y3, x1, y1, 120, m31x, m31y))
    return false;
  const double r1 = std::hypot(x1 - m12x, y1 - m12y);
  const double r2 = std::hypot(x2 - m23x, y2 - m23y);
  const double r3 = std::hypot(x3 - m31x, y3 - m31y);

  // Each vertex: the second crossing of the line through P_k, parallel to the
  // line of two circle centres, with the circle through P_k.
  double v[6];
  const struct {
    double px, py, dx, dy, cx, cy, r;
  } sides[3] = {
      {x1, y1, m31x - m12x, m31y - m12y, m12x, m12y, r1},
      {x2, y2, m12x - m23x, m12y - m23y, m23x, m23y, r2},
      {x3, y3, m23x - m31x, m23y - m31y, m31x, m31y, r3},
  };
  for (int k = 0; k < 3; ++k) {
    const auto& s = sides[k];
    if (s.dx == 0 && s.dy == 0) return false;  // equal centres: no line
    // The line passes through P_k, which lies on the circle, so the count of
    // crossings is not needed.
    double ax = 0, ay = 0, bx = 0, by = 0;
    XYLineCircle(s.px, s.py, s.dx, s.dy, s.cx, s.cy, s.r, ax, ay, bx, by);
    XYFartherPoint(s.px, s.py, ax, ay, bx, by, v[2 * k], v[2 * k + 1]);
  }
  for (double c : v)
    if (!std::isfinite(c)) return false;
  vx1 = v[0];
  vy1 = v[1];
  vx2 = v[2];
  vy2 = v[3];
  vx3 = v[4];
  vy3 = v[5];
  return true;
}

void XYCircumcircle(double x1, double y1, double x2, double y2, double x3, double y3,
                    double& cx, double& cy) {
  const double m1x = (x1 + x2) / 2, m1y = (y1 + y2) / 2;
  const double e1x = -(y2 - y1), e1y = x2 - x1;
  const double m2x = (x2 + x3) / 2, m2y = (y2 + y3) / 2;
  const double e2x = -(y3 - y2), e2y = x3 - x2;
  const double den = e1x * e2y - e1y * e2x;
  const double t =
      std::fabs(den) > 1e-5 ? ((m2x - m1x) * e2y - (m2y - m1y) * e2x) / den : 1.0;
  cx = m1x + t * e1x;
  cy = m1y + t * e1y;
}

bool XYKreuzstrecken(double x1, double y1, double x2, double y2, double x3, double y3,
                     double x4, double y4, double& x, double& y) {
  const double ex = x2 - x1, ey = y2 - y1;
  const double gx = x4 - x3, gy = y4 - y3;
  const double den = ex * gy - ey * gx;
  if (!(std::fabs(den) >= 1e-20)) return false;
  const double t = ((x3 - x1) * gy - (y3 - y1) * gx) / den;
  const double u = ((x3 - x1) * ey - (y3 - y1) * ex) / den;
  if (t >= 0 && t <= 1 && u >= 0 && u <= 1) {
    x = x1 + t * ex;
    y = y1 + t * ey;
    return true;
  }
  x = 0;
  y = 0;
  return false;
}

void XYOrientTriangle(double& x1, double& y1, double& x2, double& y2, double& x3, double& y3) {
  if (XYOrientation(x1, y1, x2, y2, x3, y3) < 0) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
}

}  // namespace zelkor
