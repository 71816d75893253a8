// Voigt function H(u, a) = (a / pi) ∫ exp(-y^2) / ((u - y)^2 + a^2) dy in the closed-form
// approximation of Tasitsiomi (2006, ApJ 645, 792).
#pragma once

#include "vemora/math/arguments.hpp"

#include <Eigen/Dense>

#include <cmath>

namespace vemora::math::voigt_function_tasitsiomi {

/// H at every point u of u_X (offsets from the line centre in Doppler widths) for the
/// damping parameter a, both in 1. Within |u| <= sqrt(0.855) the Lorentzian
/// correction vanishes and H is the Gaussian core exp(-u^2), as it is everywhere at a = 0.
inline Eigen::VectorXd H_X(Eigen::VectorXd const& u_X, double const& a) {
  arguments::damping("voigt_function_tasitsiomi.H_X", "a", a);
  constexpr double pi = 3.141592653589793;
  constexpr double sqrt_pi = 1.772453850905516;  // sqrt(pi), one unit in the last place above the nearest double
  Eigen::VectorXd H(u_X.size());
  for (Eigen::Index i = 0; i < u_X.size(); ++i) {
    double const x2 = u_X[i] * u_X[i];
    double const z = (x2 - 0.855) / (x2 + 3.42);
    double q = 0.0;
    if (z > 0.0) q = a / ((x2 + 1.0) * pi) * ((21.0 / x2 + 1.0) * z) * (((5.674 * z - 9.207) * z + 4.421) * z + 0.1117);
    H[i] = (std::exp(-x2) / sqrt_pi + q) * sqrt_pi;
  }
  return H;
}

}  // namespace vemora::math::voigt_function_tasitsiomi
