// Cooling rate of one ion in erg s-1 cm-3: the energy that upward transitions take
// from the gas,  L = sum_(j < i) (E_i - E_j) R(j, i) n_j,  over pairs of terms sorted
// by ascending energy (E in eV converted to erg, R in s-1, populations n in cm-3 or
// any common scale).
#pragma once

#include "vemora/thermodynamics/thermal_rate.hpp"

#include <Eigen/Dense>

#include <vector>

namespace vemora::thermodynamics::cooling_rate {

namespace detail {

/// The sum for K = |n_K| terms; reads only the strict upper triangle of R_KK.
inline double L(Eigen::VectorXd const& n_K, Eigen::MatrixXd const& R_KK, Eigen::VectorXd const& E_K) {
  double L = 0.0;
  for (Eigen::Index i = 1; i < n_K.size(); ++i)
    for (Eigen::Index j = 0; j < i; ++j) L += (E_K[i] - E_K[j]) * thermal_rate::erg_per_eV * R_KK(j, i) * n_K[j];
  return L;
}

}  // namespace detail

/// Cooling rate in erg s-1 cm-3 of one ion: populations n_K, rates R_KK in s-1,
/// energies E_K in eV (at least |n_K| of each).
inline double L(Eigen::VectorXd const& n_K, Eigen::MatrixXd const& R_KK, Eigen::VectorXd const& E_K) {
  if (!thermal_rate::fits(n_K, R_KK, E_K)) thermal_rate::misfit("cooling_rate.L", n_K, R_KK, E_K, "n_K", "R_KK", "E_K");
  return detail::L(n_K, R_KK, E_K);
}

/// Cooling rate at every point of x_X (only its length is used); the energies are shared.
inline Eigen::VectorXd L_X(Eigen::VectorXd const& x_X, std::vector<Eigen::VectorXd> const& n_XK,
                           std::vector<Eigen::MatrixXd> const& R_XKK, Eigen::VectorXd const& E_K) {
  return thermal_rate::X<detail::L>("cooling_rate.L_X", x_X, n_XK, R_XKK, E_K);
}

/// Cooling rate of every ion of E_ZK at every point: entry [z][x].
inline std::vector<Eigen::VectorXd> L_ZX(Eigen::VectorXd const& x_X,
                                         std::vector<std::vector<Eigen::VectorXd>> const& n_XZK,
                                         std::vector<std::vector<Eigen::MatrixXd>> const& R_XZKK,
                                         std::vector<Eigen::VectorXd> const& E_ZK) {
  return thermal_rate::ZX<detail::L>("cooling_rate.L_ZX", x_X, n_XZK, R_XZKK, E_ZK);
}

}  // namespace vemora::thermodynamics::cooling_rate
