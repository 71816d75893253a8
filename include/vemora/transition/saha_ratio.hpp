// LTE ratio of a term to the ground term of the next ionization stage, the factor
// that turns an ionization rate into the recombination rate of detailed balance:
//   phi_zk = n_zk / (N_e n_(z+1),0)
//          = lambda^3 / 2 * (g_zk / g_(z+1),0) * exp((I_z - E_zk + E_(z+1),0) / k_B T)   in cm3,
// the Saha equation between the two ions times the Boltzmann fractions of the two
// terms (the partition functions cancel), with the thermal electron wavelength
// lambda = sqrt(h^2 / (2 pi m_e k_B T)) in cm.
#pragma once

#include <Eigen/Dense>

#include <cmath>

namespace vemora::transition::saha_ratio {

inline constexpr double k_B = 8.617333262e-5;                   // Boltzmann constant in eV/K (CODATA 2018)
inline constexpr double h2 = 1.710374729173795e-29;             // h^2 in eV2 s2
inline constexpr double two_pi_m_e_k_B = 3.078444719053665e-19; // 2 pi m_e k_B in eV2 s2 cm-2 K-1

/// The rate R in s-1 of term k of ion z into the ground term of ion z + 1 times
/// phi_zk at temperature T: the reverse rate per unit electron density, in cm3 s-1.
/// I is the ionization energy of ion z in eV, g_K and E_K its weights and energies,
/// g_0 and E_0 those of the ground term of ion z + 1. A term or ground term of
/// weight 0 does not exist and exchanges nothing; a zero rate has a zero reverse
/// even where phi_zk overflows (cold gas), and a finite product whose factor
/// exp(...) alone overflows is formed in logarithms.
inline Eigen::VectorXd R_reverse_K(Eigen::VectorXd const& R_K, double T, double I, Eigen::VectorXd const& g_K,
                                   Eigen::VectorXd const& E_K, double g_0, double E_0) {
  double const kT = k_B * T;
  double const lambda3 = std::pow(std::sqrt(h2 / (two_pi_m_e_k_B * T)), 3);
  Eigen::VectorXd R(R_K.size());
  for (Eigen::Index k = 0; k < R_K.size(); ++k) {
    if (R_K[k] == 0.0 || g_K[k] == 0.0 || g_0 == 0.0) {
      R[k] = 0.0;
      continue;
    }
    double const a = lambda3 * (g_K[k] / g_0) * 0.5;  // cm3
    double const x = (I - E_K[k] + E_0) / kT;          // 1
    double const phi = a * std::exp(x);
    R[k] = std::isinf(phi) && R_K[k] > 0.0 ? std::exp(std::log(R_K[k] * a) + x) : R_K[k] * phi;
  }
  return R;
}

}  // namespace vemora::transition::saha_ratio
