// LTE populations of the ionization stages of one element (Saha equation).
//
// Ion z + 1 is ion z ionized once. The Saha ratio of two neighbouring stages is
//   Phi_z = N_z / (N_e N_(z+1)) = lambda^3 (Sigma_z / Sigma_(z+1)) 0.5 exp(I_z / kT)  in cm3,
// with the partition functions Sigma_z = sum_k g_zk exp(-E_zk / kT), the ionization
// energy I_z in eV and the thermal electron wavelength
//   lambda = sqrt(h^2 / (2 pi m_e k_B T))  in cm.
// Relative to the highest stage, Pi_z = N_z / N_(Z-1) = prod_(j=z..Z-2) Phi_j N_e, and
// the ion fractions are N_z = Pi_z / sum_j Pi_j.
#pragma once

#include "vemora/math/arguments.hpp"
#include "vemora/population/boltzmann_distribution.hpp"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace vemora::population::saha_ionization_equation {

/// Boltzmann constant in eV/K (CODATA 2018).
inline constexpr double k_B = boltzmann_distribution::k_B;
/// Square of the Planck constant, h^2 in eV2 s2 (CODATA 2018).
inline constexpr double h2 = 1.710374729173795e-29;
/// 2 pi m_e k_B in eV2 s2 cm-2 K-1 (electron mass in eV s2 cm-2; CODATA 2018).
inline constexpr double two_pi_m_e_k_B = 3.078444719053665e-19;

namespace detail {

inline std::string count(std::size_t n) { return std::to_string(n); }

/// Throws unless g_ZK and E_ZK describe the Z ions of I_Z, one entry each (an energy
/// for every weight).
inline void check_ions(Eigen::VectorXd const& I_Z, std::vector<Eigen::VectorXd> const& g_ZK,
                       std::vector<Eigen::VectorXd> const& E_ZK, char const* where) {
  math::arguments::agree(where, "g_ZK", g_ZK.size(), "ions", "I_Z", std::size_t(I_Z.size()), "ions");
  boltzmann_distribution::detail::check_terms(g_ZK, E_ZK, where);
}

/// Throws unless every ion above the lowest ion with terms has terms of its own: its
/// partition function divides the Saha ratio of the ion below it, and would be 0.
inline void check_terms_above(std::vector<Eigen::VectorXd> const& g_ZK, char const* where) {
  bool below = false;  // an ion with terms lies below ion z
  for (std::size_t z = 0; z < g_ZK.size(); ++z) {
    if (g_ZK[z].size() > 0)
      below = true;
    else if (below)
      throw std::invalid_argument(std::string(where) + ": g_ZK[" + count(z) +
                                  "] has no terms but lies above an ion with terms");
  }
}

/// The checks of the ion fractions: the ion lists, a positive temperature T in K, a
/// non-negative electron density N_e in cm-3, and terms in every ion that a Saha ratio divides by.
inline void check_fractions(Eigen::VectorXd const& I_Z, std::vector<Eigen::VectorXd> const& g_ZK,
                            std::vector<Eigen::VectorXd> const& E_ZK, double T, double N_e, char const* where) {
  check_ions(I_Z, g_ZK, E_ZK, where);
  math::arguments::temperature(where, "T", T);
  math::arguments::density(where, "N_e", N_e);
  check_terms_above(g_ZK, where);
}

/// Partition functions of the first Z ions at temperature T in K.
inline Eigen::VectorXd Sigma_Z(double T, std::vector<Eigen::VectorXd> const& g_ZK,
                               std::vector<Eigen::VectorXd> const& E_ZK, std::size_t Z) {
  double const kT = k_B * T;  // eV
  Eigen::VectorXd Sigma(static_cast<Eigen::Index>(Z));
  for (std::size_t z = 0; z < Z; ++z) {
    double s = 0.0;
    for (Eigen::Index k = 0; k < g_ZK[z].size(); ++k) s = std::exp(-E_ZK[z][k] / kT) * g_ZK[z][k] + s;
    Sigma[Eigen::Index(z)] = s;
  }
  return Sigma;
}

/// Thermal electron wavelength in cm at temperature T in K.
inline double lambda(double T) { return std::sqrt(h2 / (two_pi_m_e_k_B * T)); }

/// Saha ratios in cm3; 0 for the highest ion and for ions without terms.
inline Eigen::VectorXd Phi_Z(double T, Eigen::VectorXd const& I_Z, std::vector<Eigen::VectorXd> const& g_ZK,
                             std::vector<Eigen::VectorXd> const& E_ZK) {
  Eigen::Index const Z = I_Z.size();
  Eigen::VectorXd const Sigma = Sigma_Z(T, g_ZK, E_ZK, std::size_t(Z));
  double const kT = k_B * T;
  double const lambda3 = std::pow(lambda(T), 3);  // cm3
  Eigen::VectorXd Phi = Eigen::VectorXd::Zero(Z);
  for (Eigen::Index z = 0; z + 1 < Z; ++z)
    if (g_ZK[std::size_t(z)].size() > 0) Phi[z] = lambda3 * (Sigma[z] / Sigma[z + 1]) * 0.5 * std::exp(I_Z[z] / kT);
  return Phi;
}

/// Populations relative to the highest ion, Pi_z = prod_(j=z..Z-2) (Phi_j N_e).
inline Eigen::VectorXd Pi_Z(double T, double N_e, Eigen::VectorXd const& I_Z, std::vector<Eigen::VectorXd> const& g_ZK,
                            std::vector<Eigen::VectorXd> const& E_ZK) {
  Eigen::VectorXd const Phi = Phi_Z(T, I_Z, g_ZK, E_ZK);
  Eigen::Index const Z = I_Z.size();
  Eigen::VectorXd Pi(Z);
  for (Eigen::Index z = 0; z < Z; ++z) {
    double p = 1.0;
    for (Eigen::Index j = z; j + 1 < Z; ++j) p *= Phi[j] * N_e;
    Pi[z] = p;
  }
  return Pi;
}

inline double Sigma_Pi(Eigen::VectorXd const& Pi) {
  double s = 0.0;
  for (Eigen::Index z = 0; z < Pi.size(); ++z) s += Pi[z];
  return s;
}

/// Ion fractions, N_z = Pi_z / sum_j Pi_j. Where the products Phi N_e overflow
/// (below a few hundred K: exp(I_z / kT) is huge) the fractions are formed in log
/// space and scaled by the largest term, so they stay finite and sum to 1.
inline Eigen::VectorXd N_Z(double T, double N_e, Eigen::VectorXd const& I_Z, std::vector<Eigen::VectorXd> const& g_ZK,
                           std::vector<Eigen::VectorXd> const& E_ZK) {
  Eigen::VectorXd const Pi = Pi_Z(T, N_e, I_Z, g_ZK, E_ZK);
  double const S = Sigma_Pi(Pi);
  Eigen::Index const Z = I_Z.size();
  Eigen::VectorXd N(Z);
  if (std::isfinite(S)) {
    for (Eigen::Index z = 0; z < Z; ++z) N[z] = Pi[z] / S;
    return N;
  }
  // ln Pi_z = sum_(j=z..Z-2) (ln Phi_j + ln N_e), with
  // ln Phi_j = 3 ln lambda + ln Sigma_j - ln Sigma_(j+1) + ln 0.5 + I_j / kT.
  Eigen::VectorXd const Sigma = Sigma_Z(T, g_ZK, E_ZK, std::size_t(Z));
  double const kT = k_B * T;
  double const ln_lambda3 = 3.0 * std::log(lambda(T));
  double const ln_N_e = std::log(N_e);
  Eigen::VectorXd ln_Pi(Z);
  double ln_max = -std::numeric_limits<double>::infinity();
  for (Eigen::Index z = Z - 1; z >= 0; --z) {
    if (z == Z - 1) {
      ln_Pi[z] = 0.0;
    } else {
      double const ln_Phi = g_ZK[std::size_t(z)].size() > 0
                                ? ln_lambda3 + std::log(Sigma[z]) - std::log(Sigma[z + 1]) + std::log(0.5) + I_Z[z] / kT
                                : -std::numeric_limits<double>::infinity();
      ln_Pi[z] = ln_Pi[z + 1] + (ln_Phi + ln_N_e);
    }
    ln_max = std::max(ln_max, ln_Pi[z]);
  }
  double s = 0.0;
  for (Eigen::Index z = 0; z < Z; ++z) s += (N[z] = std::exp(ln_Pi[z] - ln_max));
  N /= s;
  return N;
}

/// Term populations n_ZK of the first Z ions scaled by the ion fractions.
inline std::vector<Eigen::VectorXd> n_ZK(std::vector<Eigen::VectorXd> const& n_ZK, double T, double N_e,
                                         Eigen::VectorXd const& I_Z, std::vector<Eigen::VectorXd> const& g_ZK,
                                         std::vector<Eigen::VectorXd> const& E_ZK) {
  Eigen::VectorXd const N = N_Z(T, N_e, I_Z, g_ZK, E_ZK);
  std::vector<Eigen::VectorXd> n(std::size_t(N.size()));
  for (std::size_t z = 0; z < n.size(); ++z) n[z] = n_ZK[z] * N[Eigen::Index(z)];
  return n;
}

}  // namespace detail

/// Partition functions Sigma_z in 1 of every ion of g_ZK at temperature T in K
/// (0 for an ion without terms).
inline Eigen::VectorXd Sigma_Z(double const& T, std::vector<Eigen::VectorXd> const& g_ZK,
                               std::vector<Eigen::VectorXd> const& E_ZK) {
  boltzmann_distribution::detail::check_terms(g_ZK, E_ZK, "saha_ionization_equation.Sigma_Z");
  math::arguments::temperature("saha_ionization_equation.Sigma_Z", "T", T);
  return detail::Sigma_Z(T, g_ZK, E_ZK, g_ZK.size());
}

/// Saha ratios Phi_z = N_z / (N_e N_(z+1)) in cm3 for the ions of I_Z (ionization
/// energies in eV); the last entry is 0.
inline Eigen::VectorXd Phi_Z(double const& T, Eigen::VectorXd const& I_Z, std::vector<Eigen::VectorXd> const& g_ZK,
                             std::vector<Eigen::VectorXd> const& E_ZK) {
  detail::check_ions(I_Z, g_ZK, E_ZK, "saha_ionization_equation.Phi_Z");
  math::arguments::temperature("saha_ionization_equation.Phi_Z", "T", T);
  return detail::Phi_Z(T, I_Z, g_ZK, E_ZK);
}

/// Populations relative to the highest ion, Pi_z = N_z / N_(Z-1), in 1; N_e in cm-3.
inline Eigen::VectorXd Pi_Z(double const& T, double const& N_e, Eigen::VectorXd const& I_Z,
                            std::vector<Eigen::VectorXd> const& g_ZK, std::vector<Eigen::VectorXd> const& E_ZK) {
  detail::check_fractions(I_Z, g_ZK, E_ZK, T, N_e, "saha_ionization_equation.Pi_Z");
  return detail::Pi_Z(T, N_e, I_Z, g_ZK, E_ZK);
}

/// Normalising sum of the Pi_z, in 1.
inline double Sigma_Pi(double const& T, double const& N_e, Eigen::VectorXd const& I_Z,
                       std::vector<Eigen::VectorXd> const& g_ZK, std::vector<Eigen::VectorXd> const& E_ZK) {
  detail::check_fractions(I_Z, g_ZK, E_ZK, T, N_e, "saha_ionization_equation.Sigma_Pi");
  return detail::Sigma_Pi(detail::Pi_Z(T, N_e, I_Z, g_ZK, E_ZK));
}

/// Ion fractions N_z in 1 (they sum to 1).
inline Eigen::VectorXd N_Z(double const& T, double const& N_e, Eigen::VectorXd const& I_Z,
                           std::vector<Eigen::VectorXd> const& g_ZK, std::vector<Eigen::VectorXd> const& E_ZK) {
  detail::check_fractions(I_Z, g_ZK, E_ZK, T, N_e, "saha_ionization_equation.N_Z");
  return detail::N_Z(T, N_e, I_Z, g_ZK, E_ZK);
}

/// Per-ion term populations n_ZK (in 1, e.g. Boltzmann) scaled by the ion fractions.
inline std::vector<Eigen::VectorXd> n_ZK(std::vector<Eigen::VectorXd> const& n_ZK, double const& T, double const& N_e,
                                         Eigen::VectorXd const& I_Z, std::vector<Eigen::VectorXd> const& g_ZK,
                                         std::vector<Eigen::VectorXd> const& E_ZK) {
  detail::check_fractions(I_Z, g_ZK, E_ZK, T, N_e, "saha_ionization_equation.n_ZK");
  math::arguments::agree("saha_ionization_equation.n_ZK", "n_ZK", n_ZK.size(), "ions", "I_Z",
                         std::size_t(I_Z.size()), "ions");
  return detail::n_ZK(n_ZK, T, N_e, I_Z, g_ZK, E_ZK);
}

/// The same at every point of a spatial grid: point x has the temperature T_X[x] in K
/// and the electron density N_e_X[x] in cm-3; the atomic data are shared.
inline std::vector<std::vector<Eigen::VectorXd>> n_XZK(std::vector<std::vector<Eigen::VectorXd>> const& n_XZK,
                                                       Eigen::VectorXd const& T_X, Eigen::VectorXd const& N_e_X,
                                                       Eigen::VectorXd const& I_Z,
                                                       std::vector<Eigen::VectorXd> const& g_ZK,
                                                       std::vector<Eigen::VectorXd> const& E_ZK) {
  char const* where = "saha_ionization_equation.n_XZK";
  detail::check_ions(I_Z, g_ZK, E_ZK, where);
  std::size_t const X = std::size_t(T_X.size()), Z = std::size_t(I_Z.size());
  math::arguments::points(where, "N_e_X", N_e_X.size(), "T_X", T_X.size());
  math::arguments::points(where, "n_XZK", Eigen::Index(n_XZK.size()), "T_X", T_X.size());
  for (std::size_t x = 0; x < X; ++x)
    math::arguments::agree(where, "n_XZK[" + detail::count(x) + "]", n_XZK[x].size(), "ions", "I_Z", Z, "ions");
  math::arguments::temperatures(where, "T_X", T_X);
  math::arguments::densities(where, "N_e_X", N_e_X);
  detail::check_terms_above(g_ZK, where);
  std::vector<std::vector<Eigen::VectorXd>> n(X);
  for (std::size_t x = 0; x < X; ++x)
    n[x] = detail::n_ZK(n_XZK[x], T_X[Eigen::Index(x)], N_e_X[Eigen::Index(x)], I_Z, g_ZK, E_ZK);
  return n;
}

}  // namespace vemora::population::saha_ionization_equation
