// One-dimensional interpolation, x unchanged, linear in log10 y; 1 outside the table.
#pragma once

#include "vemora/math/interp1d.hpp"

namespace vemora::math::interp1d_log10y {

/// Interpolated y at the point x over the nodes x_Y (ascending) with values y_Y.
inline double f(Eigen::VectorXd const& x_Y, Eigen::VectorXd const& y_Y, double const& x) {
  return interp1d::f<interp1d::log10y_exp>(x_Y, y_Y, x, "interp1d_log10y.f");
}

namespace detail {
/// The vector form over views of the arguments (no copy of the points).
inline Eigen::VectorXd f_X(interp1d::view const& x_Y, interp1d::view const& y_Y, interp1d::view const& x_X) {
  return interp1d::f_X<interp1d::log10y_exp>(x_Y, y_Y, x_X, "interp1d_log10y.f_X");
}
}  // namespace detail

/// Interpolated y at every point of x_X, in the order of x_X.
inline Eigen::VectorXd f_X(Eigen::VectorXd const& x_Y, Eigen::VectorXd const& y_Y, Eigen::VectorXd const& x_X) {
  return detail::f_X(x_Y, y_Y, x_X);
}

}  // namespace vemora::math::interp1d_log10y
