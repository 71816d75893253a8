// Spontaneous emission rates (Einstein A coefficients) from absorption oscillator
// strengths: A_ul = C_A f_lu (g_l / g_u) E^2 in s-1, E the line energy in eV.
#pragma once

#include "vemora/transition/tables.hpp"

#include <Eigen/Dense>

#include <cstddef>
#include <vector>

namespace vemora::transition::spontaneous_emission {

// A per oscillator strength per eV^2 in s-1 eV-2: 2 pi e^2 nu^2 / (eps_0 m_e c^3) with nu = E / h
// (SI, CODATA 2018).
inline constexpr double C_A = 43391988.531763464;

/// Spontaneous emission rate j -> i in s-1 (i the lower, j the upper term). A line
/// without oscillator strength, or a term of statistical weight 0, has no emission.
inline double R_ji(double const& f_ij, double const& g_i, double const& g_j, double const& E_ij) {
  if (f_ij == 0.0 || g_i == 0.0 || g_j == 0.0) return 0.0;
  return (((C_A * f_ij) * g_i) / g_j) * (E_ij * E_ij);
}

namespace detail {
/// Emission rates of one ion: R(u, l) for u > l from f_KK(l, u).
inline Eigen::MatrixXd R_KK(Eigen::MatrixXd const& f_KK, Eigen::VectorXd const& g_K, Eigen::VectorXd const& E_K) {
  Eigen::Index const K = g_K.size();
  Eigen::MatrixXd R = Eigen::MatrixXd::Zero(K, K);
  for (Eigen::Index l = 0; l + 1 < K; ++l)
    for (Eigen::Index u = l + 1; u < K; ++u) {
      // Where the tables break the energy order (term u stored after term l but not
      // above it), u -> l would climb in energy: no spontaneous emission does that.
      double const E_lu = E_K[u] - E_K[l];
      if (E_lu > 0.0) R(u, l) = R_ji(f_KK(l, u), g_K[l], g_K[u], E_lu);
    }
  return R;
}

inline std::vector<Eigen::MatrixXd> R_ZKK(std::vector<Eigen::MatrixXd> const& f_ZKK,
                                          std::vector<Eigen::VectorXd> const& g_ZK,
                                          std::vector<Eigen::VectorXd> const& E_ZK) {
  std::vector<Eigen::MatrixXd> R;
  R.reserve(g_ZK.size());
  for (std::size_t z = 0; z < g_ZK.size(); ++z) R.push_back(R_KK(f_ZKK[z], g_ZK[z], E_ZK[z]));
  return R;
}
}  // namespace detail

/// Spontaneous emission rates of one ion in s-1: strict lower triangle.
inline Eigen::MatrixXd R_KK(Eigen::MatrixXd const& f_KK, Eigen::VectorXd const& g_K, Eigen::VectorXd const& E_K) {
  tables::require_ion("spontaneous_emission.R_KK", "g_K", g_K, "E_K", E_K, "f_KK", f_KK);
  return detail::R_KK(f_KK, g_K, E_K);
}

/// Spontaneous emission rates of every ion of an element in s-1.
inline std::vector<Eigen::MatrixXd> R_ZKK(std::vector<Eigen::MatrixXd> const& f_ZKK,
                                          std::vector<Eigen::VectorXd> const& g_ZK,
                                          std::vector<Eigen::VectorXd> const& E_ZK) {
  tables::require_ions("spontaneous_emission.R_ZKK", g_ZK, E_ZK, "f_ZKK", f_ZKK);
  return detail::R_ZKK(f_ZKK, g_ZK, E_ZK);
}

/// The same rates at every spatial point (they do not depend on the point): one
/// copy per entry of x_X, whose values are not read.
inline std::vector<std::vector<Eigen::MatrixXd>> R_XZKK(Eigen::VectorXd const& x_X,
                                                        std::vector<Eigen::MatrixXd> const& f_ZKK,
                                                        std::vector<Eigen::VectorXd> const& g_ZK,
                                                        std::vector<Eigen::VectorXd> const& E_ZK) {
  tables::require_ions("spontaneous_emission.R_XZKK", g_ZK, E_ZK, "f_ZKK", f_ZKK);
  return std::vector<std::vector<Eigen::MatrixXd>>(std::size_t(x_X.size()), detail::R_ZKK(f_ZKK, g_ZK, E_ZK));
}

}  // namespace vemora::transition::spontaneous_emission
