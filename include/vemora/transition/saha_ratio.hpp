// Saha ratio of neighbouring ionization stages in LTE:
//   Phi_z = N_z / (N_e N_(z+1)) = lambda^3 (Sigma_z / Sigma_(z+1)) / 2 * exp(I_z / k_B T)   in cm3,
// with the partition functions Sigma_z = sum_k g_zk exp(-E_zk / k_B T) and the
// thermal electron wavelength lambda = sqrt(h^2 / (2 pi m_e k_B T)) in cm.
#pragma once

#include <Eigen/Dense>

#include <cmath>
#include <cstddef>
#include <vector>

namespace vemora::transition::saha_ratio {

inline constexpr double k_B = 8.617333262e-5;                   // Boltzmann constant in eV/K (CODATA 2018)
inline constexpr double h2 = 1.710374729173795e-29;             // h^2 in eV2 s2
inline constexpr double two_pi_m_e_k_B = 3.078444719053665e-19; // 2 pi m_e k_B in eV2 s2 cm-2 K-1

/// Partition function of one ion at kT = k_B T in eV, in 1.
inline double Sigma(Eigen::VectorXd const& g_K, Eigen::VectorXd const& E_K, double kT) {
  double Sigma = 0.0;
  for (Eigen::Index k = 0; k < g_K.size(); ++k) Sigma = std::exp(-E_K[k] / kT) * g_K[k] + Sigma;
  return Sigma;
}

/// Saha ratios Phi_z in cm3 for the Z = size of I_Z ions at temperature T; the
/// highest ion, and an ion without terms, get 0. The caller passes g_ZK and E_ZK
/// with at least Z entries when Z > 1, each E_ZK[z] as long as g_ZK[z].
inline Eigen::VectorXd Phi_Z(double T, Eigen::VectorXd const& I_Z, std::vector<Eigen::VectorXd> const& g_ZK,
                             std::vector<Eigen::VectorXd> const& E_ZK) {
  Eigen::Index const Z = I_Z.size();
  Eigen::VectorXd Phi = Eigen::VectorXd::Zero(Z);
  double const kT = k_B * T;
  double const lambda = std::sqrt(h2 / (two_pi_m_e_k_B * T));
  for (Eigen::Index z = 0; z + 1 < Z; ++z) {
    auto const i = std::size_t(z);
    if (g_ZK[i].size() == 0) continue;
    double const ratio = Sigma(g_ZK[i], E_ZK[i], kT) / Sigma(g_ZK[i + 1], E_ZK[i + 1], kT);
    Phi[z] = std::pow(lambda, 3) * ratio * 0.5 * std::exp(I_Z[z] / kT);
  }
  return Phi;
}

}  // namespace vemora::transition::saha_ratio
