// Recombination rates from ionization rates by the LTE ratio of neighbouring
// ionization stages: R_z,k = Phi_z R_ion z,k, Phi_z the Saha ratio in cm3. The
// result is a rate per unit electron density (cm3 s-1); the caller multiplies by
// N_e. Radiative and three-body recombination share this computation.
#pragma once

#include "vemora/transition/saha_ratio.hpp"
#include "vemora/transition/tables.hpp"

#include <Eigen/Dense>

#include <cstddef>
#include <vector>

namespace vemora::transition::recombination {

namespace detail {

inline void check_ZK(char const* where, std::string const& R_ZK, std::vector<Eigen::VectorXd> const& R,
                     Eigen::VectorXd const& I_Z, std::vector<Eigen::VectorXd> const& g_ZK,
                     std::vector<Eigen::VectorXd> const& E_ZK) {
  std::size_t const Z = std::size_t(I_Z.size());
  if (Z < 2) return;
  tables::require(where, R_ZK, R.size(), "ions", "I_Z", Z - 1, "ions but the highest");
  tables::require(where, "g_ZK", g_ZK.size(), "ions", "I_Z", Z, "ions");
  tables::require(where, "E_ZK", E_ZK.size(), "ions", "I_Z", Z, "ions");
  for (std::size_t z = 0; z < Z; ++z)
    tables::require(where, tables::entry("E_ZK", z), std::size_t(E_ZK[z].size()), "energies",
                    tables::entry("g_ZK", z), std::size_t(g_ZK[z].size()), "terms");
}

/// Rates of one point: entry z is R_ZK[z] times Phi_z, the highest ion's entry is
/// empty. A term of statistical weight 0 does not exist and recombines into nothing.
inline std::vector<Eigen::VectorXd> R_ZK(std::vector<Eigen::VectorXd> const& R_ZK, double T,
                                         Eigen::VectorXd const& I_Z, std::vector<Eigen::VectorXd> const& g_ZK,
                                         std::vector<Eigen::VectorXd> const& E_ZK) {
  Eigen::VectorXd const Phi = saha_ratio::Phi_Z(T, I_Z, g_ZK, E_ZK);
  std::vector<Eigen::VectorXd> R(std::size_t(I_Z.size()));
  for (std::size_t z = 0; z + 1 < R.size(); ++z) {
    R[z] = R_ZK[z] * Phi[Eigen::Index(z)];
    Eigen::VectorXd const& g_K = g_ZK[z];
    for (Eigen::Index k = 0; k < R[z].size() && k < g_K.size(); ++k)
      if (g_K[k] == 0.0) R[z][k] = 0.0;
  }
  return R;
}

}  // namespace detail

/// Recombination rates of every ion of an element at one point, in cm3 s-1.
inline std::vector<Eigen::VectorXd> R_ZK(char const* where, std::vector<Eigen::VectorXd> const& R_ZK, double T,
                                         Eigen::VectorXd const& I_Z, std::vector<Eigen::VectorXd> const& g_ZK,
                                         std::vector<Eigen::VectorXd> const& E_ZK) {
  detail::check_ZK(where, "R_ZK", R_ZK, I_Z, g_ZK, E_ZK);
  return detail::R_ZK(R_ZK, T, I_Z, g_ZK, E_ZK);
}

/// Recombination rates at every point of a spatial grid, each at its own temperature, in cm3 s-1.
inline std::vector<std::vector<Eigen::VectorXd>> R_XZK(char const* where,
                                                       std::vector<std::vector<Eigen::VectorXd>> const& R_XZK,
                                                       Eigen::VectorXd const& T_X, Eigen::VectorXd const& I_Z,
                                                       std::vector<Eigen::VectorXd> const& g_ZK,
                                                       std::vector<Eigen::VectorXd> const& E_ZK) {
  tables::require(where, "R_XZK", R_XZK.size(), "points", "T_X", std::size_t(T_X.size()), "points");
  for (std::size_t x = 0; x < std::size_t(T_X.size()); ++x)
    detail::check_ZK(where, tables::entry("R_XZK", x), R_XZK[x], I_Z, g_ZK, E_ZK);
  std::vector<std::vector<Eigen::VectorXd>> R;
  R.reserve(std::size_t(T_X.size()));
  for (Eigen::Index x = 0; x < T_X.size(); ++x) R.push_back(detail::R_ZK(R_XZK[std::size_t(x)], T_X[x], I_Z, g_ZK, E_ZK));
  return R;
}

}  // namespace vemora::transition::recombination
