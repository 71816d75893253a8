// Voigt function H(u, a) = (a / pi) ∫ exp(-y^2) / ((u - y)^2 + a^2) dy by trapezoidal
// quadrature on equally spaced nodes over the span of the requested points.
#pragma once

#include "vemora/math/arguments.hpp"
#include "vemora/math/trapezoid.hpp"

#include <Eigen/Dense>

#include <cmath>
#include <cstdlib>

namespace vemora::math::voigt_function {

namespace detail {
/// Y equally spaced nodes from lo to hi inclusive, each formed on its own: with
/// step = (hi - lo) / (Y - 1), the nodes count up from lo to a last node of exactly
/// hi, or, when |lo| > |hi|, down from hi to a first node of exactly lo, so that
/// the end with the larger magnitude is never reached by accumulation. One node is hi.
inline Eigen::ArrayXd nodes(double const lo, double const hi, Eigen::Index const Y) {
  Eigen::ArrayXd y(Y);
  if (Y == 1) {
    y[0] = hi;
  } else if (Y > 1) {
    Eigen::Index const last = Y - 1;
    double const step = (hi - lo) / double(last);
    if (std::abs(hi) < std::abs(lo)) {
      y[0] = lo;
      for (Eigen::Index k = 1; k < Y; ++k) y[k] = hi - double(last - k) * step;
    } else {
      for (Eigen::Index k = 0; k < last; ++k) y[k] = lo + double(k) * step;
      y[last] = hi;
    }
  }
  return y;
}
}  // namespace detail

/// H at every point u of u_X (offsets from the line centre in Doppler widths, in 1)
/// for the damping parameter a (in 1), integrating over Y nodes that span the
/// smallest to the largest point. The wings beyond the outermost points are left
/// out, so a point's value depends on the other points passed with it; a single
/// point, or fewer than two nodes, gives 0. The integrand is formed one point at a
/// time, so memory grows with Y only. Without damping (a = 0) the Lorentzian is a
/// delta at u and H is the Gaussian core exp(-u^2), whatever the nodes.
inline Eigen::VectorXd H_X(Eigen::VectorXd const& u_X, double const& a, int const& Y) {
  arguments::damping("voigt_function.H_X", "a", a);
  arguments::count("voigt_function.H_X", "Y", Y, "nodes");
  Eigen::Index const M = u_X.size();
  Eigen::VectorXd H(M);
  if (M == 0) return H;
  if (a == 0.0) {
    for (Eigen::Index i = 0; i < M; ++i) H[i] = std::exp(-(u_X[i] * u_X[i]));
    return H;
  }
  Eigen::ArrayXd const y = detail::nodes(u_X.minCoeff(), u_X.maxCoeff(), Y);
  Eigen::ArrayXd gauss(Y);  // exp(-y_k^2), the same for every point
  for (Eigen::Index k = 0; k < Y; ++k) gauss[k] = std::exp(-(y[k] * y[k]));
  double const a2 = a * a;
  double const a_over_pi = a / 3.141592653589793;
  Eigen::ArrayXd g(Y);  // integrand over the nodes at one point
  for (Eigen::Index i = 0; i < M; ++i) {
    // g_k = exp(-y_k^2) / ((u - y_k)^2 + a^2); element-wise IEEE operations, the same
    // bits in packets as one by one
    g = gauss / ((u_X[i] - y).square() + a2);
    H[i] = trapezoid::rule(g, y, Y) * a_over_pi;
  }
  return H;
}

}  // namespace vemora::math::voigt_function
