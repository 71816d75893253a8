// Voigt profile: a Voigt function normalised by the Gaussian width.
#pragma once

#include "vemora/math/arguments.hpp"

#include <Eigen/Dense>

namespace vemora::math::voigt_profile {

/// V = H / (sqrt(2 pi) sigma) at every entry of H_E; sigma is the standard deviation
/// of the Gaussian core, so V carries the inverse unit of sigma; it must be positive.
inline Eigen::VectorXd V_E(Eigen::VectorXd const& H_E, double const& sigma) {
  arguments::dividing_width("voigt_profile.V_E", "sigma", sigma);
  constexpr double sqrt_2_pi = 2.5066282746310002;  // sqrt(2 pi), nearest double
  double const s = sqrt_2_pi * sigma;
  Eigen::VectorXd V(H_E.size());
  for (Eigen::Index e = 0; e < H_E.size(); ++e) V[e] = H_E[e] / s;
  return V;
}

}  // namespace vemora::math::voigt_profile
