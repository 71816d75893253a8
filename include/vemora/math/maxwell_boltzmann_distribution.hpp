// Maxwell-Boltzmann velocity density in three dimensions.
#pragma once

#include "vemora/math/arguments.hpp"

#include <Eigen/Dense>

#include <cmath>
#include <cstddef>

namespace vemora::math::maxwell_boltzmann_distribution {

/// Density of the velocity vector at speed v_i and temperature T_i (K), one entry
/// per temperature: (m / (2 pi k_B T))^(3/2) exp(-m v^2 / (2 k_B T)), without the
/// shell factor 4 pi v^2. k_B is in eV/K, so m v^2 must be an energy in eV.
/// v_X and T_X pair up entry by entry and must have the same length; T > 0 and m > 0
/// (a massless particle has no Maxwellian: the density would vanish everywhere).
inline Eigen::VectorXd P_v_X(Eigen::VectorXd const& v_X, Eigen::VectorXd const& T_X, double const& m) {
  char const* where = "maxwell_boltzmann_distribution.P_v_X";
  arguments::agree(where, "v_X", std::size_t(v_X.size()), "velocities", "T_X", std::size_t(T_X.size()),
                   "temperatures");
  arguments::temperatures(where, "T_X", T_X);
  arguments::mass(where, "m", m, "");
  constexpr double two_k_B = 0.00017234666524;               // 2 k_B, eV/K (k_B = 8.617333262e-5 eV/K)
  constexpr double two_pi_k_B = 0.0005414430173886833;       // 2 pi k_B, eV/K
  Eigen::VectorXd P(T_X.size());
  for (Eigen::Index i = 0; i < T_X.size(); ++i) {
    double const T = T_X[i], v = v_X[i];
    P[i] = std::pow(m / (T * two_pi_k_B), 1.5) * std::exp((v * v * -m) / (two_k_B * T));
  }
  return P;
}

}  // namespace vemora::math::maxwell_boltzmann_distribution
