// LTE populations of the terms of an ion (Boltzmann distribution):
// n_k = g_k exp(-E_k / kT) / sum_j g_j exp(-E_j / kT), in 1.
#pragma once

#include "vemora/math/arguments.hpp"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace vemora::population::boltzmann_distribution {

/// Boltzmann constant in eV/K (CODATA 2018).
inline constexpr double k_B = 8.617333262e-5;

namespace detail {

/// Throws unless E_ZK describes the ions of g_ZK, one entry each, with an energy for
/// every statistical weight.
inline void check_terms(std::vector<Eigen::VectorXd> const& g_ZK, std::vector<Eigen::VectorXd> const& E_ZK,
                        char const* where) {
  math::arguments::agree(where, "E_ZK", E_ZK.size(), "ions", "g_ZK", g_ZK.size(), "ions");
  for (std::size_t z = 0; z < g_ZK.size(); ++z) {
    std::string const i = "[" + std::to_string(z) + "]";
    math::arguments::require(where, "E_ZK" + i, std::size_t(E_ZK[z].size()), "energies", "g_ZK" + i,
                             std::size_t(g_ZK[z].size()), "weights");
  }
}

/// The kernel, for T in K, weights g_K in 1 and energies E_K in eV (E_K at least as long as g_K).
inline Eigen::VectorXd n_K(double T, Eigen::VectorXd const& g_K, Eigen::VectorXd const& E_K) {
  double const kT = k_B * T;  // eV
  Eigen::Index const K = g_K.size();
  double Sigma = 0.0;  // partition function, 1
  for (Eigen::Index k = 0; k < K; ++k) Sigma = std::exp(-E_K[k] / kT) * g_K[k] + Sigma;
  Eigen::VectorXd n(K);
  if (K == 0 || !(Sigma == 0.0 || std::isinf(Sigma))) {
    for (Eigen::Index k = 0; k < K; ++k) n[k] = std::exp(-E_K[k] / kT) * g_K[k] / Sigma;
    return n;
  }
  // Every term far above (or far below) the energy zero relative to kT: the factors
  // underflow to 0 (or overflow), and the populations, which do not depend on the
  // zero, are formed with the lowest term as reference, exp(-(E_k - E_min) / kT).
  double E_min = E_K[0];
  for (Eigen::Index k = 1; k < K; ++k) E_min = std::min(E_min, E_K[k]);
  double Sigma_min = 0.0;  // partition function relative to the lowest term, 1
  for (Eigen::Index k = 0; k < K; ++k) Sigma_min = std::exp(-(E_K[k] - E_min) / kT) * g_K[k] + Sigma_min;
  for (Eigen::Index k = 0; k < K; ++k) n[k] = std::exp(-(E_K[k] - E_min) / kT) * g_K[k] / Sigma_min;
  return n;
}

inline std::vector<Eigen::VectorXd> n_ZK(double T, std::vector<Eigen::VectorXd> const& g_ZK,
                                         std::vector<Eigen::VectorXd> const& E_ZK) {
  std::vector<Eigen::VectorXd> n(g_ZK.size());
  for (std::size_t z = 0; z < g_ZK.size(); ++z) n[z] = n_K(T, g_ZK[z], E_ZK[z]);
  return n;
}

}  // namespace detail

/// Term populations of one ion at temperature T in K, from the statistical weights
/// g_K (in 1) and energies E_K (in eV); they sum to 1.
inline Eigen::VectorXd n_K(double const& T, Eigen::VectorXd const& g_K, Eigen::VectorXd const& E_K) {
  math::arguments::require("boltzmann_distribution.n_K", "E_K", std::size_t(E_K.size()), "energies", "g_K",
                           std::size_t(g_K.size()), "weights");
  math::arguments::temperature("boltzmann_distribution.n_K", "T", T);
  return detail::n_K(T, g_K, E_K);
}

/// Term populations of every ion of a list at one temperature T in K.
inline std::vector<Eigen::VectorXd> n_ZK(double const& T, std::vector<Eigen::VectorXd> const& g_ZK,
                                         std::vector<Eigen::VectorXd> const& E_ZK) {
  detail::check_terms(g_ZK, E_ZK, "boltzmann_distribution.n_ZK");
  math::arguments::temperature("boltzmann_distribution.n_ZK", "T", T);
  return detail::n_ZK(T, g_ZK, E_ZK);
}

/// Term populations of every ion at every temperature of T_X (in K).
inline std::vector<std::vector<Eigen::VectorXd>> n_XZK(Eigen::VectorXd const& T_X,
                                                       std::vector<Eigen::VectorXd> const& g_ZK,
                                                       std::vector<Eigen::VectorXd> const& E_ZK) {
  detail::check_terms(g_ZK, E_ZK, "boltzmann_distribution.n_XZK");
  math::arguments::temperatures("boltzmann_distribution.n_XZK", "T_X", T_X);
  std::vector<std::vector<Eigen::VectorXd>> n(std::size_t(T_X.size()));
  for (Eigen::Index x = 0; x < T_X.size(); ++x) n[std::size_t(x)] = detail::n_ZK(T_X[x], g_ZK, E_ZK);
  return n;
}

}  // namespace vemora::population::boltzmann_distribution
