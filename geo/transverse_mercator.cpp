#include "geo/transverse_mercator.h"

#include <cmath>

namespace zelkor {

TTransverseMercator::TTransverseMercator(double a, double f, double k0) {
  e2_ = f * (2.0 - f);
  e_ = std::sqrt(e2_);
  const double n = f / (2.0 - f);
  const double n2 = n * n, n3 = n2 * n, n4 = n3 * n, n5 = n4 * n, n6 = n5 * n;
  k0A_ = k0 * a / (1.0 + n) * (1.0 + n2 / 4.0 + n4 / 64.0 + n6 / 256.0);

  alpha_[0] = beta_[0] = 0.0;
  alpha_[1] = n / 2.0 - 2.0 * n2 / 3.0 + 5.0 * n3 / 16.0 + 41.0 * n4 / 180.0 - 127.0 * n5 / 288.0 +
              7891.0 * n6 / 37800.0;
  alpha_[2] = 13.0 * n2 / 48.0 - 3.0 * n3 / 5.0 + 557.0 * n4 / 1440.0 + 281.0 * n5 / 630.0 -
              1983433.0 * n6 / 1935360.0;
  alpha_[3] = 61.0 * n3 / 240.0 - 103.0 * n4 / 140.0 + 15061.0 * n5 / 26880.0 + 167603.0 * n6 / 181440.0;
  alpha_[4] = 49561.0 * n4 / 161280.0 - 179.0 * n5 / 168.0 + 6601661.0 * n6 / 7257600.0;
  alpha_[5] = 34729.0 * n5 / 80640.0 - 3418889.0 * n6 / 1995840.0;
  alpha_[6] = 212378941.0 * n6 / 319334400.0;

  beta_[1] = n / 2.0 - 2.0 * n2 / 3.0 + 37.0 * n3 / 96.0 - n4 / 360.0 - 81.0 * n5 / 512.0 +
             96199.0 * n6 / 604800.0;
  beta_[2] = n2 / 48.0 + n3 / 15.0 - 437.0 * n4 / 1440.0 + 46.0 * n5 / 105.0 - 1118711.0 * n6 / 3870720.0;
  beta_[3] = 17.0 * n3 / 480.0 - 37.0 * n4 / 840.0 - 209.0 * n5 / 4480.0 + 5569.0 * n6 / 90720.0;
  beta_[4] = 4397.0 * n4 / 161280.0 - 11.0 * n5 / 504.0 - 830251.0 * n6 / 7257600.0;
  beta_[5] = 4583.0 * n5 / 161280.0 - 108847.0 * n6 / 3991680.0;
  beta_[6] = 20648693.0 * n6 / 638668800.0;
}

double TTransverseMercator::ConformalTan(double tau) const {
  const double sigma = std::sinh(e_ * std::atanh(e_ * tau / std::hypot(1.0, tau)));
  return tau * std::hypot(1.0, sigma) - sigma * std::hypot(1.0, tau);
}

double TTransverseMercator::GeographicTan(double tauPrime) const {
  // Newton's method on ConformalTan from tau' / (1 - e^2), within a few e^4
  // of the answer at any latitude. The step converges quadratically: once it
  // falls below sqrt(eps) / 10 relative, the next one would be below the
  // last bit, so the loop stops there. Beyond 2 / sqrt(eps) (within 1e-8
  // degrees of the pole) the start is as good as the answer for the
  // latitude; the bound only guards against a value that never settles.
  constexpr double kTolerance = 1.4901161193847656e-09;  // sqrt(2^-52) / 10
  constexpr double kTauMax = 134217728.0;                // 2 / sqrt(2^-52)
  const double e2m = 1.0 - e2_;
  double tau = tauPrime / e2m;
  if (!(std::fabs(tau) < kTauMax)) return tau;
  const double stop = kTolerance * std::fmax(1.0, std::fabs(tauPrime));
  for (int i = 0; i < 10; ++i) {
    const double tauI = ConformalTan(tau);
    const double step =
        (tauPrime - tauI) * (1.0 + e2m * tau * tau) / (e2m * std::hypot(1.0, tau) * std::hypot(1.0, tauI));
    tau += step;
    if (!(std::fabs(step) >= stop)) break;
  }
  return tau;
}

namespace {

// z + sign * sum of c[j] sin(2j z) for j = 1 .. N-1, for the complex number
// z = xi + i eta, by Clenshaw's recurrence: one sin, cos, sinh and cosh in
// all rather than four per term. With w = 2 cos 2z, b_j = c[j] + w b_(j+1) -
// b_(j+2), and the sum is b_1 sin 2z; the complex products are written out.
template <int N>
void AddSineSeries(const double (&c)[N], double sign, double xi, double eta, double& outXi, double& outEta) {
  const double s = std::sin(2.0 * xi), co = std::cos(2.0 * xi);
  const double sh = std::sinh(2.0 * eta), ch = std::cosh(2.0 * eta);
  const double wr = 2.0 * co * ch, wi = -2.0 * s * sh;  // 2 cos 2z
  double b1r = 0, b1i = 0, b2r = 0, b2i = 0;  // b_(j+1), b_(j+2)
  for (int j = N - 1; j >= 1; --j) {
    const double br = c[j] + wr * b1r - wi * b1i - b2r;
    const double bi = wr * b1i + wi * b1r - b2i;
    b2r = b1r;
    b2i = b1i;
    b1r = br;
    b1i = bi;
  }
  const double sr = s * ch, si = co * sh;  // sin 2z
  outXi = xi + sign * (b1r * sr - b1i * si);
  outEta = eta + sign * (b1r * si + b1i * sr);
}

}  // namespace

void TTransverseMercator::Forward(double phi, double dLambda, double& x, double& y) const {
  const double tauPrime = ConformalTan(std::tan(phi));
  const double cosLambda = std::cos(dLambda);
  const double xiPrime = std::atan2(tauPrime, cosLambda);
  const double etaPrime = std::asinh(std::sin(dLambda) / std::hypot(tauPrime, cosLambda));
  double xi = 0, eta = 0;
  AddSineSeries(alpha_, 1.0, xiPrime, etaPrime, xi, eta);
  x = k0A_ * eta;
  y = k0A_ * xi;
}

void TTransverseMercator::Inverse(double x, double y, double& phi, double& dLambda) const {
  double xiPrime = 0, etaPrime = 0;
  AddSineSeries(beta_, -1.0, y / k0A_, x / k0A_, xiPrime, etaPrime);
  const double sinhEta = std::sinh(etaPrime), cosXi = std::cos(xiPrime);
  const double tauPrime = std::sin(xiPrime) / std::hypot(sinhEta, cosXi);
  phi = std::atan(GeographicTan(tauPrime));
  dLambda = std::atan2(sinhEta, cosXi);
}

}  // namespace zelkor
