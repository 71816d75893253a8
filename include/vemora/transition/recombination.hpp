// Recombination rates from ionization rates by detailed balance: the rate from the
// ground term of ion z + 1 into term k of ion z is R_z,k phi_z,k, with phi_z,k the
// LTE ratio n_zk / (N_e n_(z+1),0) in cm3 (Saha between the ions, Boltzmann within
// them), so that recombination balances ionization term by term in thermodynamic
// equilibrium. The result is a rate per unit electron density (cm3 s-1); the caller
// multiplies by N_e. Radiative and three-body recombination share this computation.
#pragma once

#include "vemora/transition/saha_ratio.hpp"
#include "vemora/transition/tables.hpp"

#include <Eigen/Dense>

#include <cstddef>
#include <vector>

namespace vemora::transition::recombination {

namespace detail {

/// Every list describes the same Z ions: g_ZK and E_ZK hold one entry per ionization
/// energy, each ion's energies cover its weights, and the rates of every ion below the
/// highest (at most one per term; a shorter vector couples only the terms it covers)
/// reach a next ion that has a ground term.
inline void check_ZK(char const* where, std::string const& R_ZK, std::vector<Eigen::VectorXd> const& R,
                     Eigen::VectorXd const& I_Z, std::vector<Eigen::VectorXd> const& g_ZK,
                     std::vector<Eigen::VectorXd> const& E_ZK) {
  std::size_t const Z = std::size_t(I_Z.size());
  tables::agree(where, "g_ZK", g_ZK.size(), "ions", "I_Z", Z, "ions");
  tables::agree(where, "E_ZK", E_ZK.size(), "ions", "I_Z", Z, "ions");
  for (std::size_t z = 0; z < Z; ++z)
    tables::require(where, tables::entry("E_ZK", z), std::size_t(E_ZK[z].size()), "energies",
                    tables::entry("g_ZK", z), std::size_t(g_ZK[z].size()), "terms");
  if (Z < 2) return;
  tables::require(where, R_ZK, R.size(), "ions", "I_Z", Z - 1, "ions but the highest");
  for (std::size_t z = 0; z + 1 < Z; ++z) {
    std::size_t const n = std::size_t(R[z].size());
    tables::require(where, tables::entry("g_ZK", z), std::size_t(g_ZK[z].size()), "terms",
                    tables::entry(R_ZK, z), n, "rates");
    if (n > 0)
      tables::require(where, tables::entry("g_ZK", z + 1), std::size_t(g_ZK[z + 1].size()), "terms",
                      tables::entry(R_ZK, z), 1, "ground term to recombine from");
  }
}

/// Rates of one point: entry z is R_ZK[z] times the LTE ratio of each term of ion z
/// to the ground term of ion z + 1; the highest ion's entry is empty.
inline std::vector<Eigen::VectorXd> R_ZK(std::vector<Eigen::VectorXd> const& R_ZK, double T,
                                         Eigen::VectorXd const& I_Z, std::vector<Eigen::VectorXd> const& g_ZK,
                                         std::vector<Eigen::VectorXd> const& E_ZK) {
  std::vector<Eigen::VectorXd> R(std::size_t(I_Z.size()));
  for (std::size_t z = 0; z + 1 < R.size(); ++z) {
    if (R_ZK[z].size() == 0) continue;
    R[z] = saha_ratio::R_reverse_K(R_ZK[z], T, I_Z[Eigen::Index(z)], g_ZK[z], E_ZK[z], g_ZK[z + 1][0],
                                   E_ZK[z + 1][0]);
  }
  return R;
}

}  // namespace detail

/// Recombination rates of every ion of an element at one point, in cm3 s-1.
inline std::vector<Eigen::VectorXd> R_ZK(char const* where, std::vector<Eigen::VectorXd> const& R_ZK, double T,
                                         Eigen::VectorXd const& I_Z, std::vector<Eigen::VectorXd> const& g_ZK,
                                         std::vector<Eigen::VectorXd> const& E_ZK) {
  detail::check_ZK(where, "R_ZK", R_ZK, I_Z, g_ZK, E_ZK);
  math::arguments::temperature(where, "T", T);
  return detail::R_ZK(R_ZK, T, I_Z, g_ZK, E_ZK);
}

/// Recombination rates at every point of a spatial grid, each at its own temperature, in cm3 s-1.
inline std::vector<std::vector<Eigen::VectorXd>> R_XZK(char const* where,
                                                       std::vector<std::vector<Eigen::VectorXd>> const& R_XZK,
                                                       Eigen::VectorXd const& T_X, Eigen::VectorXd const& I_Z,
                                                       std::vector<Eigen::VectorXd> const& g_ZK,
                                                       std::vector<Eigen::VectorXd> const& E_ZK) {
  math::arguments::points(where, "R_XZK", Eigen::Index(R_XZK.size()), "T_X", T_X.size());
  for (std::size_t x = 0; x < std::size_t(T_X.size()); ++x)
    detail::check_ZK(where, tables::entry("R_XZK", x), R_XZK[x], I_Z, g_ZK, E_ZK);
  math::arguments::temperatures(where, "T_X", T_X);
  std::vector<std::vector<Eigen::VectorXd>> R;
  R.reserve(std::size_t(T_X.size()));
  for (Eigen::Index x = 0; x < T_X.size(); ++x) R.push_back(detail::R_ZK(R_XZK[std::size_t(x)], T_X[x], I_Z, g_ZK, E_ZK));
  return R;
}

}  // namespace vemora::transition::recombination
