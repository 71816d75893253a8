// Cooling function of one ion in erg s-1 cm-3: the net energy that its bound-bound
// transitions take from the gas, Lambda = L - H (cooling rate minus heating rate).
#pragma once

#include "vemora/thermodynamics/cooling_rate.hpp"
#include "vemora/thermodynamics/heating_rate.hpp"
#include "vemora/thermodynamics/thermal_rate.hpp"

#include <Eigen/Dense>

#include <cstddef>
#include <vector>

namespace vemora::thermodynamics::cooling_function {

/// Net cooling in erg s-1 cm-3 of one ion: populations n_K, rates R_KK in s-1, energies E_K in eV.
inline double Lambda(Eigen::VectorXd const& n_K, Eigen::MatrixXd const& R_KK, Eigen::VectorXd const& E_K) {
  if (!thermal_rate::fits(n_K, R_KK, E_K))
    thermal_rate::misfit("cooling_function.Lambda", n_K, R_KK, E_K, "n_K", "R_KK", "E_K");
  return cooling_rate::detail::L(n_K, R_KK, E_K) - heating_rate::detail::H(n_K, R_KK, E_K);
}

/// Net cooling at every point of x_X (only its length is used): all L, then all H, then the difference.
inline Eigen::VectorXd Lambda_X(Eigen::VectorXd const& x_X, std::vector<Eigen::VectorXd> const& n_XK,
                                std::vector<Eigen::MatrixXd> const& R_XKK, Eigen::VectorXd const& E_K) {
  char const* where = "cooling_function.Lambda_X";
  Eigen::VectorXd const L = thermal_rate::X<cooling_rate::detail::L>(where, x_X, n_XK, R_XKK, E_K);
  Eigen::VectorXd const H = thermal_rate::X<heating_rate::detail::H>(where, x_X, n_XK, R_XKK, E_K);
  return L - H;
}

/// Net cooling of every ion of E_ZK at every point: entry [z][x].
inline std::vector<Eigen::VectorXd> Lambda_ZX(Eigen::VectorXd const& x_X,
                                              std::vector<std::vector<Eigen::VectorXd>> const& n_XZK,
                                              std::vector<std::vector<Eigen::MatrixXd>> const& R_XZKK,
                                              std::vector<Eigen::VectorXd> const& E_ZK) {
  char const* where = "cooling_function.Lambda_ZX";
  std::vector<Eigen::VectorXd> Lambda = thermal_rate::ZX<cooling_rate::detail::L>(where, x_X, n_XZK, R_XZKK, E_ZK);
  std::vector<Eigen::VectorXd> const H = thermal_rate::ZX<heating_rate::detail::H>(where, x_X, n_XZK, R_XZKK, E_ZK);
  for (std::size_t z = 0; z < Lambda.size(); ++z) Lambda[z] -= H[z];
  return Lambda;
}

}  // namespace vemora::thermodynamics::cooling_function
