// Normal (Gaussian) probability density.
#pragma once

#include "vemora/math/arguments.hpp"

#include <Eigen/Dense>

#include <cmath>

namespace vemora::math::normal_distribution {

/// Density exp(-z^2 / 2) / (sigma sqrt(2 pi)), z = (x - x_0) / sigma, at every point
/// of x_X; x_0 the mean and sigma the standard deviation, in the units of x_X. The
/// density divides by sigma, which must be positive (sigma = 0 would give NaN everywhere).
inline Eigen::VectorXd P_X(Eigen::VectorXd const& x_X, double const& x_0, double const& sigma) {
  arguments::dividing_width("normal_distribution.P_X", "sigma", sigma);
  constexpr double sqrt_2_pi = 2.506628274631001;  // sqrt(2 pi), 2 units in the last place above the nearest double
  double const s = 1.0 / (sigma * sqrt_2_pi);
  Eigen::VectorXd P(x_X.size());
  for (Eigen::Index i = 0; i < x_X.size(); ++i) {
    double const z = (x_X[i] - x_0) / sigma;
    P[i] = std::exp(z * z * -0.5) * s;
  }
  return P;
}

}  // namespace vemora::math::normal_distribution
