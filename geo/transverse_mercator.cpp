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
  // Newton's method on ConformalTan; it settles in two or three steps at any
  // latitude, the bound only guards against a value that never settles.
  double tau = tauPrime;
  for (int i = 0; i < 20; ++i) {
    const double tauI = ConformalTan(tau);
    const double step = (tauPrime - tauI) / std::hypot(1.0, tauI) * (1.0 + (1.0 - e2_) * tau * tau) /
                        ((1.0 - e2_) * std::hypot(1.0, tau));
    tau += step;
    if (!(std::fabs(step) >= 1e-14 * std::fmax(1.0, std::fabs(tau)))) break;
  }
  return tau;
}

void TTransverseMercator::Forward(double phi, double dLambda, double& x, double& y) const {
  const double tauPrime = ConformalTan(std::tan(phi));
  const double cosLambda = std::cos(dLambda);
  const double xiPrime = std::atan2(tauPrime, cosLambda);
  const double etaPrime = std::asinh(std::sin(dLambda) / std::hypot(tauPrime, cosLambda));
  double xi = xiPrime, eta = etaPrime;
  for (int j = 1; j <= kOrder; ++j) {
    xi += alpha_[j] * std::sin(2.0 * j * xiPrime) * std::cosh(2.0 * j * etaPrime);
    eta += alpha_[j] * std::cos(2.0 * j * xiPrime) * std::sinh(2.0 * j * etaPrime);
  }
  x = k0A_ * eta;
  y = k0A_ * xi;
}

void TTransverseMercator::Inverse(double x, double y, double& phi, double& dLambda) const {
  const double xi = y / k0A_, eta = x / k0A_;
  double xiPrime = xi, etaPrime = eta;
  for (int j = 1; j <= kOrder; ++j) {
    xiPrime -= beta_[j] * std::sin(2.0 * j * xi) * std::cosh(2.0 * j * eta);
    etaPrime -= beta_[j] * std::cos(2.0 * j * xi) * std::sinh(2.0 * j * eta);
  }
  const double sinhEta = std::sinh(etaPrime), cosXi = std::cos(xiPrime);
  const double tauPrime = std::sin(xiPrime) / std::hypot(sinhEta, cosXi);
  phi = std::atan(GeographicTan(tauPrime));
  dLambda = std::atan2(sinhEta, cosXi);
}

}  // namespace zelkor
