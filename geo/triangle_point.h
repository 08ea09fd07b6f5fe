// A plane point with the little vector arithmetic the triangle constructions
// need, and the point forms of the constructions they build on each other.
// Internal to the triangle routines; their interfaces take plain doubles.
#pragma once

#include <cmath>

namespace zelkor::triangle {

struct Pt {
  double x = 0, y = 0;
};

inline Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
inline Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
inline Pt operator*(double k, Pt a) { return {k * a.x, k * a.y}; }
inline Pt operator/(Pt a, double k) { return {a.x / k, a.y / k}; }
inline double Length(Pt a) { return std::sqrt(a.x * a.x + a.y * a.y); }
inline bool Finite(Pt a) { return std::isfinite(a.x) && std::isfinite(a.y); }

// Writes p to the caller's pair.
inline void Put(Pt p, double& x, double& y) {
  x = p.x;
  y = p.y;
}

// The three vertices in counter-clockwise order (A, B, C); false for a
// triangle of zero area, which has no centres and no circles.
bool Oriented(double x1, double y1, double x2, double y2, double x3, double y3, Pt& a, Pt& b,
              Pt& c);

// Crossing of the lines a1 a2 and b1 b2 (optionally as segments); false when
// it was not written in full.
bool Cross(Pt a1, Pt a2, Pt b1, Pt b2, Pt& out, bool segments = false);

// Point forms of the routines of triangle_feet.h and triangle_circles.h; the
// triples expect an oriented triangle.
bool Lot(Pt p1, Pt p2, Pt p3, Pt& foot);
bool Spiegel(Pt p1, Pt p2, Pt p3, Pt& image);
bool BisectorFoot(Pt p, Pt v, Pt q, Pt& foot);
bool SymmedianFoot(Pt v, Pt w, Pt m, Pt s, Pt t, Pt& foot);
void Midpoints(Pt a, Pt b, Pt c, Pt out[3]);
bool Altitudes(Pt a, Pt b, Pt c, Pt out[3]);
bool Bisectors(Pt a, Pt b, Pt c, Pt out[3]);
bool Symmedians(Pt a, Pt b, Pt c, Pt out[3]);
bool Umkreis(Pt p1, Pt p2, Pt p3, Pt& centre, double& radius);
bool Innenkreis(Pt p1, Pt p2, Pt p3, Pt& centre, double& radius);  // orients itself
bool Feuerbachkreis(Pt p1, Pt p2, Pt p3, Pt& centre, double& radius);

}  // namespace zelkor::triangle
