// Radiative recombination rates (recombination with emission of a photon), from ionization
// rates by the Saha ratio of the neighbouring ionization stages, per unit electron
// density (cm3 s-1); the caller multiplies by N_e.
#pragma once

#include "vemora/transition/recombination.hpp"

namespace vemora::transition::radiative_recombination {

/// Rates of every ion of an element at temperature T; the highest ion's entry is empty.
inline std::vector<Eigen::VectorXd> R_ZK(std::vector<Eigen::VectorXd> const& R_ZK, double const& T,
                                         Eigen::VectorXd const& I_Z, std::vector<Eigen::VectorXd> const& g_ZK,
                                         std::vector<Eigen::VectorXd> const& E_ZK) {
  return recombination::R_ZK("radiative_recombination.R_ZK", R_ZK, T, I_Z, g_ZK, E_ZK);
}

/// Rates at every point of a spatial grid, each at its own temperature.
inline std::vector<std::vector<Eigen::VectorXd>> R_XZK(std::vector<std::vector<Eigen::VectorXd>> const& R_XZK,
                                                       Eigen::VectorXd const& T_X, Eigen::VectorXd const& I_Z,
                                                       std::vector<Eigen::VectorXd> const& g_ZK,
                                                       std::vector<Eigen::VectorXd> const& E_ZK) {
  return recombination::R_XZK("radiative_recombination.R_XZK", R_XZK, T_X, I_Z, g_ZK, E_ZK);
}

}  // namespace vemora::transition::radiative_recombination
