#include "geo/triangle_centres.h"

#include <cmath>

#include "geo/plane_geometry.h"
#include "geo/triangle_feet.h"
#include "geo/triangle_point.h"

namespace zelkor {

using triangle::Cross;
using triangle::Pt;

namespace {

// Centres closer than this, relative to the size of their coordinates, are
// one point as far as rounding can tell.
constexpr double kSameCentre = 1e-14;

bool Write(Pt p, double& x, double& y) {
  if (!triangle::Finite(p)) return false;
  triangle::Put(p, x, y);
  return true;
}

// The mean of the three pairwise crossings of the lines from[k] to[k].
bool MeanOfCrossings(const Pt from[3], const Pt to[3], const int pairs[3][2], Pt& mean) {
  Pt sum;
  for (int k = 0; k < 3; ++k) {
    const int p = pairs[k][0], q = pairs[k][1];
    Pt crossing;
    if (!Cross(from[p], to[p], from[q], to[q], crossing)) return false;
    sum = sum + crossing;
  }
  mean = sum / 3;
  return true;
}

}  // namespace

bool XYSchwerpunkt(double x1, double y1, double x2, double y2, double x3, double y3, double& x,
                   double& y) {
  return Write({(x1 + x2 + x3) / 3, (y1 + y2 + y3) / 3}, x, y);
}

bool XYHoehenschnittpunkt(double x1, double y1, double x2, double y2, double x3, double y3,
                          double& x, double& y) {
  Pt v[3], feet[3], mean;
  if (!triangle::Oriented(x1, y1, x2, y2, x3, y3, v[0], v[1], v[2]) ||
      !triangle::Altitudes(v[0], v[1], v[2], feet))
    return false;
  // A-H_A with B-H_B, B-H_B with C-H_C, C-H_C with A-H_A.
  const int pairs[3][2] = {{0, 1}, {1, 2}, {2, 0}};
  if (!MeanOfCrossings(v, feet, pairs, mean)) return false;
  return Write(mean, x, y);
}

bool XYNapoleonpunkt(double x1, double y1, double x2, double y2, double x3, double y3, double& x,
                     double& y) {
  Pt a, b, c;
  if (!triangle::Oriented(x1, y1, x2, y2, x3, y3, a, b, c)) return false;
  // Apex of the equilateral triangle outside the side from p to q: the side
  // vector turned 60 degrees clockwise (outwards on a counter-clockwise triangle).
  const auto apex = [](Pt p, Pt q) {
    Pt r;
    XYRotate(q.x - p.x, q.y - p.y, -3.141592653589793 / 3, r.x, r.y);
    return p + r;
  };
  const Pt g_ab = (a + b + apex(a, b)) / 3;
  const Pt g_bc = (b + c + apex(b, c)) / 3;
  const Pt g_ca = (c + a + apex(c, a)) / 3;
  // Crossings of the full lines: where they lie on the segments vertex-centre
  // this is the segment crossing; for a triangle with an angle above about
  // 120 degrees the point lies beyond a vertex, and the lines still meet there.
  Pt i1, i2, i3;
  if (!Cross(a, g_bc, c, g_ab, i1) || !Cross(b, g_ca, a, g_bc, i2) ||
      !Cross(c, g_ab, b, g_ca, i3))
    return false;
  return Write((i1 + i2 + i3) / 3, x, y);
}

bool XYGergonnepunkt(double x1, double y1, double x2, double y2, double x3, double y3, double& x,
                     double& y) {
  Pt v[3], feet[3], mean;
  if (!triangle::Oriented(x1, y1, x2, y2, x3, y3, v[0], v[1], v[2]) ||
      !triangle::Bisectors(v[0], v[1], v[2], feet))
    return false;
  const int pairs[3][2] = {{0, 1}, {1, 2}, {2, 0}};
  if (!MeanOfCrossings(v, feet, pairs, mean)) return false;
  return Write(mean, x, y);
}

bool XYLemoinepunkt(double x1, double y1, double x2, double y2, double x3, double y3, double& x,
                    double& y) {
  Pt a, b, c, feet[3], centre;
  double unused;
  if (!triangle::Oriented(x1, y1, x2, y2, x3, y3, a, b, c) ||
      !triangle::Symmedians(a, b, c, feet) ||
      !triangle::Umkreis(feet[0], feet[1], feet[2], centre, unused))
    return false;
  return Write(centre, x, y);
}

bool XYSpiekerpunkt(double x1, double y1, double x2, double y2, double x3, double y3, double& x,
                    double& y) {
  Pt a, b, c, centre;
  double unused;
  if (!triangle::Oriented(x1, y1, x2, y2, x3, y3, a, b, c) ||
      !triangle::Innenkreis(0.5 * (a + b), 0.5 * (b + c), 0.5 * (c + a), centre, unused))
    return false;
  return Write(centre, x, y);
}

bool XYFeuerbachpunkt(double x1, double y1, double x2, double y2, double x3, double y3,
                      double& x, double& y) {
  Pt a, b, c, in, nine;
  double r = 0, rho = 0;
  if (!triangle::Oriented(x1, y1, x2, y2, x3, y3, a, b, c) ||
      !triangle::Innenkreis(a, b, c, in, r) || !triangle::Feuerbachkreis(a, b, c, nine, rho))
    return false;
  const Pt d = nine - in;
  const double dist = triangle::Length(d);
  // Equilateral: incircle and nine-point circle are one circle, the centres
  // agree to rounding, and the direction between them means nothing.
  if (dist <= kSameCentre * (std::fabs(in.x) + std::fabs(in.y) + rho)) return Write(in, x, y);
  Pt p, q;
  if (XYBogenschnitt(in.x, in.y, nine.x, nine.y, r, rho, p.x, p.y, q.x, q.y))
    return Write(0.5 * (p + q), x, y);
  // The incircle touches the nine-point circle from inside (Feuerbach's
  // theorem), so h^2 is 0 in exact arithmetic and a negative value is
  // rounding (in about half of all triangles). Touching means h = 0 and the
  // foot of the chord a = -r on the line of centres; a is taken as +-r by the
  // sign the rounding left, which is the formula's own value where h^2 = 0.
  const double along = (dist * dist + r * r - rho * rho) / (2 * dist);
  return Write(in + (along < 0 ? -r : r) * (d / dist), x, y);
}

}  // namespace zelkor
