// Cauchy-Lorentz probability density.
#pragma once

#include "vemora/math/arguments.hpp"

#include <Eigen/Dense>

namespace vemora::math::cauchy_lorentz_distribution {

/// Density gamma / ((x - x_0)^2 + gamma^2) / pi at every point of x_X; x_0 the
/// centre and gamma the half width at half maximum, in the units of x_X. gamma = 0 is
/// the limit of a sharp line: the density is 0 away from x_0 (and 0/0 at it).
inline Eigen::VectorXd P_X(Eigen::VectorXd const& x_X, double const& x_0, double const& gamma) {
  arguments::width("cauchy_lorentz_distribution.P_X", "gamma", gamma);
  constexpr double one_over_pi = 0.3183098861837907;  // 1/pi
  Eigen::VectorXd P(x_X.size());
  for (Eigen::Index i = 0; i < x_X.size(); ++i) {
    double const d = x_X[i] - x_0;
    P[i] = gamma / (d * d + gamma * gamma) * one_over_pi;
  }
  return P;
}

}  // namespace vemora::math::cauchy_lorentz_distribution
