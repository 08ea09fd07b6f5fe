// Special points of a plane triangle. Plane of the plane solvers (x east,
// y north, metres). Each construction is the one this program has always
// used: the "Gergonne point" is the crossing of the angle bisectors (the
// incentre) and the "Lemoine point" the circumcentre of the symmedian feet.
//
// Every routine returns true when it wrote its point and false, writing
// nothing, for a degenerate triangle (two equal points, three points on one
// line) or a construction that cannot be carried out: no NaN or infinity is
// handed on.
#pragma once

namespace zelkor {

// Centroid: the mean of the three points.
bool XYSchwerpunkt(double x1, double y1, double x2, double y2, double x3, double y3, double& x,
                   double& y);

// Orthocentre: the mean of the pairwise crossings of the three altitude lines.
bool XYHoehenschnittpunkt(double x1, double y1, double x2, double y2, double x3, double y3,
                          double& x, double& y);

// Mean of the pairwise crossings of the lines from each vertex to the centre
// of the outer equilateral triangle on the opposite side (they meet also where
// the point lies outside the triangle, beyond a vertex).
bool XYNapoleonpunkt(double x1, double y1, double x2, double y2, double x3, double y3, double& x,
                     double& y);

// Mean of the pairwise crossings of the lines from each vertex to the foot of
// its angle bisector (inside the triangle, on those segments).
bool XYGergonnepunkt(double x1, double y1, double x2, double y2, double x3, double y3, double& x,
                     double& y);

// Circumcentre of the three symmedian feet.
bool XYLemoinepunkt(double x1, double y1, double x2, double y2, double x3, double y3, double& x,
                    double& y);

// Incentre of the triangle of the side midpoints.
bool XYSpiekerpunkt(double x1, double y1, double x2, double y2, double x3, double y3, double& x,
                    double& y);

// Where the incircle touches the nine-point circle. An equilateral triangle,
// whose two circles are one, gives its incentre.
bool XYFeuerbachpunkt(double x1, double y1, double x2, double y2, double x3, double y3,
                      double& x, double& y);

}  // namespace zelkor
