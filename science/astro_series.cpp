/*
 * Computes ecliptic positions by summing perturbation terms on top of a mean orbit. Each position
 * function turns the time t, in Julian centuries from J2000, into mean anomalies and hands them to
 * GroupSums, which fills the multiple-angle tables and applies the coefficient rows group by
 * group. The function then adds the terms that do not fit the two-anomaly rows and scales the
 * three sums to degrees and AU. Tables must be filled before a group is applied, and rows must
 * stay in order, because a row may build on the one before it.
 */
#include "science/astro_series.h"

#include <array>
#include <cmath>
#include <initializer_list>

#include "science/astro_time.h"

namespace zelkor {
namespace {

#include "astro_series_rows.inc"

// Groups in the order each series applies them. Own ranges cover every i1 of
// the series; perturber ranges run down to -(n + 1) for fill depth n.
constexpr SeriesGroup kGroups[] = {
    {"SUN200", "Venus", -1, 7, -6, 0, kSUN200Venus},
    {"SUN200", "Mars", -1, 7, -8, 0, kSUN200Mars},
    {"SUN200", "Jupiter", -1, 7, -4, 0, kSUN200Jupiter},
    {"SUN200", "Saturn", -1, 7, -2, 0, kSUN200Saturn},
    {"VEN200", "Mercury", 0, 8, -2, 0, kVEN200Mercury},
    {"VEN200", "Earth", 0, 8, -8, 0, kVEN200Earth},
    {"VEN200", "Mars", 0, 8, -3, 0, kVEN200Mars},
    {"VEN200", "Jupiter", 0, 8, -3, 0, kVEN200Jupiter},
    {"VEN200", "Saturn", 0, 8, -1, 0, kVEN200Saturn},
    {"MAR200", "Venus", -2, 16, -2, 0, kMAR200Venus},
    {"MAR200", "Earth", -2, 16, -9, 0, kMAR200Earth},
    {"MAR200", "Jupiter", -2, 16, -5, 0, kMAR200Jupiter},
    {"MAR200", "Saturn", -2, 16, -4, 0, kMAR200Saturn},
    {"JUP200", "Saturn", -1, 5, -10, 0, kJUP200Saturn},
    {"JUP200", "Uranus", -1, 5, -2, 0, kJUP200Uranus},
    {"SAT200", "Jupiter", 0, 11, -6, 1, kSAT200Jupiter},
    {"SAT200", "Uranus", 0, 11, -5, 0, kSAT200Uranus},
    {"SAT200", "Neptune", 0, 11, -2, 0, kSAT200Neptune},
};

// These values index kGroups, so both lists must keep the same order: SunVenus is 0, VenMercury 4,
// MarVenus 9, JupSaturn 13 and SatNeptune 17. Inserting a group in one list alone would silently
// pair a perturber with the wrong coefficients.
enum GroupIndex {
  SunVenus, SunMars, SunJupiter, SunSaturn,
  VenMercury, VenEarth, VenMars, VenJupiter, VenSaturn,
  MarVenus, MarEarth, MarJupiter, MarSaturn,
  JupSaturn, JupUranus,
  SatJupiter, SatUranus, SatNeptune,
};

// The phase a and the rate b are in turns and turns per century. Dropping whole turns first keeps
// the angle within one circle, so the sines lose no precision to a large argument.
double MeanAnomaly(double a, double b, double t) { return kP2 * Frac(a + b * t); }

// The working state of one series evaluation: cos and sin of the multiples of
// the own and of the current perturber's mean anomaly, the current term's
// cosine and sine (U, V) and the three sums.
class SeriesSum {
 public:
  explicit SeriesSum(double t) : t_(t) {}

  // Multiples 0..high by angle addition; negative ones by symmetry.
  void FillOwn(double m, int high) {
    own(0) = {1, 0};
    own(1) = {std::cos(m), std::sin(m)};
    // Each step adds m once more: multiple 3 comes from multiples 2 and 1.
    for (int k = 2; k <= high; ++k) SunAddThe(own(k - 1).c, own(k - 1).s, own(1).c, own(1).s, own(k).c, own(k).s);
    // Cosine is even and sine odd, so multiple -2 is {cos 2m, -sin 2m}. This reads multiples 1 and
    // 2, so high must be at least 2.
    for (int k = 1; k <= -kOwnLow; ++k) own(-k) = {own(k).c, -own(k).s};
  }
  // Multiples 0 down to low of the perturber.
  void FillPerturber(double mp, int low) {
    pert(0) = {1, 0};
    // Multiple -1 is also the step of the recurrence: adding it to -1 gives -2, and so on down to
    // low. Entries below low keep whatever an earlier perturber left there, so a group's rows must
    // not reach past its declared range.
    pert(-1) = {std::cos(mp), -std::sin(mp)};
    for (int k = -1; k > low; --k) SunAddThe(pert(k).c, pert(k).s, pert(-1).c, pert(-1).s, pert(k - 1).c, pert(k - 1).s);
  }
  // The one group that also needs the multiple +1: filled from +1 downwards.
  void FillPerturberFromPlusOne(double mp, int low) {
    pert(0) = {1, 0};
    pert(1) = {std::cos(mp), std::sin(mp)};
    // Negating the sine of multiple +1 turns the addition into a subtraction, so the same
    // recurrence runs from 0 to -1, -2 and down to low.
    for (int k = 0; k > low; --k) SunAddThe(pert(k).c, pert(k).s, pert(1).c, -pert(1).s, pert(k - 1).c, pert(k - 1).s);
  }
  void Apply(GroupIndex group) {
    for (const SeriesRow& row : kGroups[group].rows) Term(row);
  }
  void Term(const SeriesRow& row) {
    // A row with it = 0 starts a new term: i1 = 2 and i = -1 give the cosine and sine of twice the
    // own anomaly minus the perturber's. A row with it > 0 reuses the previous pair times t, so
    // rows with it 0, 1, 2 yield U, U t and U t squared. Such a row must directly follow its
    // predecessor.
    if (row.it == 0) {
      SunAddThe(own(row.i1).c, own(row.i1).s, pert(row.i).c, pert(row.i).s, u_, v_);
    } else {
      u_ *= t_;
      v_ *= t_;
    }
    dl += row.dlc * u_ + row.dls * v_;
    dr += row.drc * u_ + row.drs * v_;
    db += row.dbc * u_ + row.dbs * v_;
  }
  double OwnCos(int k) { return own(k).c; }
  double OwnSin(int k) { return own(k).s; }

  double dl = 0, dr = 0, db = 0;

 private:
  struct CosSin {
    double c = 1, s = 0;
  };
  static constexpr int kOwnLow = -2, kOwnHigh = 16, kPertLow = -10, kPertHigh = 1;
  // Shifts a signed multiple to an array index: -2 goes to 0 and 16 to 18, the last of 19 entries.
  // The index is not checked, so a wider group range needs wider limits.
  CosSin& own(int k) { return own_[k - kOwnLow]; }
  // Likewise -10 goes to index 0 and +1 to index 11.
  CosSin& pert(int k) { return pert_[k - kPertLow]; }

  double t_;
  double u_ = 0, v_ = 0;
  std::array<CosSin, kOwnHigh - kOwnLow + 1> own_{};
  std::array<CosSin, kPertHigh - kPertLow + 1> pert_{};
};

// A body's perturbation by one planet: its group and that planet's mean anomaly.
struct Perturbation {
  GroupIndex group;
  double anomaly;
};

// The sums of a body's groups in the order given: its own multiples as far as
// its groups reach, then each perturber's multiples as its group needs them.
SeriesSum GroupSums(double t, double ownAnomaly, std::initializer_list<Perturbation> perturbations) {
  SeriesSum sum(t);
  // The own multiples are filled once, to the reach of the first group. That serves all of them
  // because a body's groups share one ownHigh, such as 16 for Mars. The list must not be empty.
  sum.FillOwn(ownAnomaly, kGroups[perturbations.begin()->group].ownHigh);
  for (const Perturbation& p : perturbations) {
    const SeriesGroup& group = kGroups[p.group];
    // The perturber table is reused, so each planet is filled and applied before the next one
    // overwrites it.
    if (group.perturberHigh > 0) sum.FillPerturberFromPlusOne(p.anomaly, group.perturberLow);
    else sum.FillPerturber(p.anomaly, group.perturberLow);
    sum.Apply(p.group);
  }
  // The returned object still holds the own multiples, which the Jupiter and Saturn routines read
  // again.
  return sum;
}

}  // namespace

// Adding 90 degrees to 90 degrees, (0, 1) and (0, 1), gives c = 0 - 1 = -1 and s = 0 + 0 = 0,
// which is 180 degrees.
void SunAddThe(double c1, double s1, double c2, double s2, double& c, double& s) {
  const double cosSum = c1 * c2 - s1 * s2;  // the outputs may be the inputs
  s = s1 * c2 + c1 * s2;
  c = cosSum;
}

std::span<const SeriesGroup> AllSeriesGroups() { return kGroups; }

EclipticPosition SunPosition(double t) {
  const double m2 = MeanAnomaly(0.1387306, 162.5485917, t);
  const double m3 = MeanAnomaly(0.9931266, 99.9973604, t);
  const double m4 = MeanAnomaly(0.0543250, 53.1666028, t);
  const double m5 = MeanAnomaly(0.0551750, 8.4293972, t);
  const double m6 = MeanAnomaly(0.8816500, 3.3938722, t);
  const double d = MeanAnomaly(0.8274, 1236.8531, t);
  const double a = MeanAnomaly(0.3749, 1325.5524, t);
  const double uu = MeanAnomaly(0.2591, 1342.2278, t);
  SeriesSum sum = GroupSums(t, m3, {{SunVenus, m2}, {SunMars, m4}, {SunJupiter, m5}, {SunSaturn, m6}});
  // The Moon's pull on the Earth-Moon barycentre.
  sum.dl += 6.45 * std::sin(d) - 0.42 * std::sin(d - a) + 0.18 * std::sin(d + a) + 0.17 * std::sin(d - m3) -
            0.06 * std::sin(d + m3);
  sum.dr += 30.76 * std::cos(d) - 3.06 * std::cos(d - a) + 0.85 * std::cos(d + a) - 0.58 * std::cos(d + m3) +
            0.57 * std::cos(d - m3);
  sum.db += 0.576 * std::sin(uu);
  // Long-period terms (arguments deliberately not reduced).
  sum.dl += 6.40 * std::sin(kP2 * (0.6983 + 0.0561 * t)) + 1.87 * std::sin(kP2 * (0.5764 + 0.4174 * t)) +
            0.27 * std::sin(kP2 * (0.4189 + 0.3306 * t)) + 0.20 * std::sin(kP2 * (0.3581 + 2.4814 * t));
  EclipticPosition p;
  // Everything inside Frac is in turns. The polynomial and dl are in arc seconds, and 1296000 of
  // them make a turn, so a dl of 1296 adds 0.001 turn or 0.36 degrees.
  p.l = 360 * Frac(0.7859453 + m3 / kP2 + ((6191.2 + 1.1 * t) * t + sum.dl) / 1296000);
  p.r = 1.0001398 - 0.0000007 * t + sum.dr * 1e-6;
  // Latitude has no constant part here, because the ecliptic is the plane of this orbit.
  p.b = sum.db / 3600;
  return p;
}

EclipticPosition VenusPosition(double t) {
  const double m1 = MeanAnomaly(0.4861431, 415.2018375, t);
  const double m2 = MeanAnomaly(0.1400197, 162.5494552, t);
  const double m3 = MeanAnomaly(0.9944153, 99.9982208, t);
  const double m4 = MeanAnomaly(0.0556297, 53.1674631, t);
  const double m5 = MeanAnomaly(0.0567028, 8.4305083, t);
  const double m6 = MeanAnomaly(0.8830539, 3.3947206, t);
  SeriesSum sum =
      GroupSums(t, m2, {{VenMercury, m1}, {VenEarth, m3}, {VenMars, m4}, {VenJupiter, m5}, {VenSaturn, m6}});
  sum.dl += 2.74 * std::sin(kP2 * (0.0764 + 0.4174 * t)) + 0.27 * std::sin(kP2 * (0.9201 + 0.3307 * t));
  // A slow drift in arc seconds; it must join dl before the longitude is formed below.
  sum.dl += 1.9 + 1.8 * t;
  EclipticPosition p;
  p.l = 360 * Frac(0.3654783 + m2 / kP2 + ((5071.2 + 1.1 * t) * t + sum.dl) / 1296000);
  p.r = 0.7233482 - 0.0000002 * t + sum.dr * 1e-6;
  p.b = (-67.70 + (0.04 + 0.01 * t) * t + sum.db) / 3600;
  return p;
}

EclipticPosition MarsPosition(double t) {
  const double m2 = MeanAnomaly(0.1382208, 162.5482542, t);
  const double m3 = MeanAnomaly(0.9926208, 99.9970236, t);
  const double m4 = MeanAnomaly(0.0538553, 53.1662736, t);
  const double m5 = MeanAnomaly(0.0548944, 8.4290611, t);
  const double m6 = MeanAnomaly(0.8811167, 3.3935250, t);
  SeriesSum sum = GroupSums(t, m4, {{MarVenus, m2}, {MarEarth, m3}, {MarJupiter, m5}, {MarSaturn, m6}});
  sum.dl += 52.49 * std::sin(kP2 * (0.1868 + 0.0549 * t)) + 0.61 * std::sin(kP2 * (0.9220 + 0.3307 * t)) +
            0.32 * std::sin(kP2 * (0.4731 + 2.1485 * t)) + 0.28 * std::sin(kP2 * (0.9467 + 0.1133 * t));
  // Also arc seconds: at t = 1 this adds 0.14 + 0.87 - 0.11 = 0.90.
  sum.dl += 0.14 + 0.87 * t - 0.11 * t * t;
  EclipticPosition p;
  p.l = 360 * Frac(0.9334591 + m4 / kP2 + ((6615.5 + 1.1 * t) * t + sum.dl) / 1296000);
  p.r = 1.5303352 + 0.0000131 * t + sum.dr * 1e-6;
  // With t and db at zero this is 596.32 / 3600, about 0.166 degrees.
  p.b = (596.32 + (-2.92 - 0.10 * t) * t + sum.db) / 3600;
  return p;
}

EclipticPosition JupiterPosition(double t) {
  const double m5 = MeanAnomaly(0.0565314, 8.4302963, t);
  const double m6 = MeanAnomaly(0.8829867, 3.3947688, t);
  const double m7 = MeanAnomaly(0.3969537, 1.1902586, t);
  SeriesSum sum = GroupSums(t, m5, {{JupSaturn, m6}, {JupUranus, m7}});
  // Three-planet term.
  const double phi = 2 * m5 - 6 * m6 + 3 * m7;
  // The table rows combine two anomalies only, so an argument with three is summed by hand.
  double x = std::cos(phi), y = std::sin(phi);
  sum.dl += -0.8 * x + 8.5 * y;
  sum.dr += -0.1 * x;
  // Advances the argument from phi to phi + m5 without another trigonometric call; the lines below
  // rely on the new x and y.
  SunAddThe(x, y, sum.OwnCos(1), sum.OwnSin(1), x, y);
  sum.dl += 0.4 * x + 0.5 * y;
  sum.dr += -0.7 * x + 0.5 * y;
  sum.db += -0.1 * x;
  EclipticPosition p;
  p.l = 360 * Frac(0.0388910 + m5 / kP2 + ((5025.2 + 0.8 * t) * t + sum.dl) / 1296000);
  // The factor is 1e-5, ten times that of the inner bodies: a dr of 100 means 0.001 AU.
  p.r = 5.208873 + 0.000041 * t + sum.dr * 1e-5;
  p.b = (227.3 - 0.3 * t + sum.db) / 3600;
  return p;
}

EclipticPosition SaturnPosition(double t) {
  const double m5 = MeanAnomaly(0.0565314, 8.4302963, t);
  const double m6 = MeanAnomaly(0.8829867, 3.3947688, t);
  const double m7 = MeanAnomaly(0.3969537, 1.1902586, t);
  const double m8 = MeanAnomaly(0.7208473, 0.6068623, t);
  SeriesSum sum = GroupSums(t, m6, {{SatJupiter, m5}, {SatUranus, m7}, {SatNeptune, m8}});
  // Three-planet term.
  const double phi = -2 * m5 + 5 * m6 - 3 * m7;
  double x = std::cos(phi), y = std::sin(phi);
  sum.dl += -0.8 * x - 0.1 * y;
  sum.dr += -0.2 * x + 1.8 * y;
  sum.db += 0.3 * x + 0.5 * y;
  // The argument is now phi + m6, that is -2 m5 + 6 m6 - 3 m7.
  SunAddThe(x, y, sum.OwnCos(1), sum.OwnSin(1), x, y);
  // These amplitudes change with time: the sine factor is 27.8 at t = 0 and 27.4 at t = 1.
  sum.dl += (2.4 - 0.7 * t) * x + (27.8 - 0.4 * t) * y;
  sum.dr += 2.1 * x - 0.2 * y;
  // A second step gives phi + 2 m6, so the three blocks must keep their order.
  SunAddThe(x, y, sum.OwnCos(1), sum.OwnSin(1), x, y);
  sum.dl += 0.1 * x + 1.6 * y;
  sum.dr += -3.6 * x + 0.3 * y;
  sum.db += -0.2 * x + 0.6 * y;
  EclipticPosition p;
  p.l = 360 * Frac(0.2561136 + m6 / kP2 + ((5018.6 + 1.9 * t) * t + sum.dl) / 1296000);
  p.r = 9.557584 - 0.000186 * t + sum.dr * 1e-5;
  p.b = (175.1 - 10.2 * t + sum.db) / 3600;
  return p;
}

}  // namespace zelkor
