// Optical depth along a line of sight.
#pragma once

#include "vemora/math/arguments.hpp"
#include "vemora/math/trapezoid.hpp"

#include <Eigen/Dense>

#include <cstddef>

namespace vemora::optics::optical_depth {

namespace detail {
/// The coordinates must reach every sample that the rule reads (N >= 2 samples).
inline void check(Eigen::VectorXd const& x_X, Eigen::Index N, char const* where, char const* samples) {
  math::arguments::require(where, "x_X", std::size_t(x_X.size()), "coordinates", samples, N < 2 ? 0 : std::size_t(N),
                           "points");
}
}  // namespace detail

/// Optical depth tau = ∫ alpha_nu dx in 1 by the trapezoidal rule, from absorption
/// coefficients alpha_nu_X (au-1) at the coordinates x_X (au, ascending); x_X is read
/// as far as alpha_nu_X reaches.
inline double tau(Eigen::VectorXd const& x_X, Eigen::VectorXd const& alpha_nu_X) {
  detail::check(x_X, alpha_nu_X.size(), "optical_depth.tau", "alpha_nu_X");
  return math::trapezoid::rule(alpha_nu_X, x_X, alpha_nu_X.size());
}

/// Optical depth of every profile point: entry e integrates column e of alpha_nu_XE
/// (rows are the coordinates of x_X) over the whole line of sight.
inline Eigen::VectorXd tau_E(Eigen::VectorXd const& x_X, Eigen::MatrixXd const& alpha_nu_XE) {
  if (alpha_nu_XE.cols() > 0) detail::check(x_X, alpha_nu_XE.rows(), "optical_depth.tau_E", "alpha_nu_XE");
  Eigen::VectorXd tau(alpha_nu_XE.cols());
  for (Eigen::Index e = 0; e < alpha_nu_XE.cols(); ++e)
    tau[e] = math::trapezoid::rule(alpha_nu_XE.col(e), x_X, alpha_nu_XE.rows());
  return tau;
}

}  // namespace vemora::optics::optical_depth
