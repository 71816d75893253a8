// Trapezoidal integration of sampled values.
#pragma once

#include "vemora/math/arguments.hpp"

#include <Eigen/Dense>

#include <cstddef>

namespace vemora::math::trapezoid {

/// Trapezoidal rule over n samples y at abscissae x: the sum over i of
/// (y_i + y_(i+1)) * 0.5 * (x_(i+1) - x_i), added in ascending i; 0 for n < 2.
template <class Ys, class Xs>
inline double rule(Ys const& y, Xs const& x, Eigen::Index n) {
  double F = 0.0;
  for (Eigen::Index i = 0; i + 1 < n; ++i) F += (y[i] + y[i + 1]) * 0.5 * (x[i + 1] - x[i]);
  return F;
}

/// Integral of y_X sampled with constant spacing dx (dx multiplies every term).
inline double F_dx(Eigen::VectorXd const& y_X, double const& dx) {
  double F = 0.0;
  for (Eigen::Index i = 0; i + 1 < y_X.size(); ++i) F += (y_X[i] + y_X[i + 1]) * 0.5 * dx;
  return F;
}

/// Integral of y_X sampled at the abscissae x_X (read as far as y_X reaches; a single
/// sample spans no interval and reads none).
inline double F(Eigen::VectorXd const& y_X, Eigen::VectorXd const& x_X) {
  std::size_t const N = std::size_t(y_X.size());
  arguments::require("trapezoid.F", "x_X", std::size_t(x_X.size()), "points", "y_X", N < 2 ? 0 : N, "samples");
  return rule(y_X, x_X, y_X.size());
}

}  // namespace vemora::math::trapezoid
