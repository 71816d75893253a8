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

namespace detail {

inline void check_KK(char const* where, std::string const& f_KK, Eigen::MatrixXd const& f, std::string const& g_K,
                     Eigen::VectorXd const& g, std::string const& E_K, Eigen::VectorXd const& E) {
  std::size_t const K = std::size_t(g.size());
  tables::require(where, E_K, std::size_t(E.size()), "energies", g_K, K, "terms");
  tables::require(where, f_KK, std::size_t(f.rows()), "rows", g_K, K, "terms");
  tables::require(where, f_KK, std::size_t(f.cols()), "columns", g_K, K, "terms");
}

inline void check_ZKK(char const* where, std::vector<Eigen::MatrixXd> const& f_ZKK,
                      std::vector<Eigen::VectorXd> const& g_ZK, std::vector<Eigen::VectorXd> const& E_ZK) {
  tables::require(where, "f_ZKK", f_ZKK.size(), "ions", "g_ZK", g_ZK.size(), "ions");
  tables::require(where, "E_ZK", E_ZK.size(), "ions", "g_ZK", g_ZK.size(), "ions");
  for (std::size_t z = 0; z < g_ZK.size(); ++z)
    check_KK(where, tables::entry("f_ZKK", z), f_ZKK[z], tables::entry("g_ZK", z), g_ZK[z], tables::entry("E_ZK", z),
             E_ZK[z]);
}

}  // namespace detail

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
    for (Eigen::Index u = l + 1; u < K; ++u) R(u, l) = R_ji(f_KK(l, u), g_K[l], g_K[u], E_K[u] - E_K[l]);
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
  detail::check_KK("spontaneous_emission.R_KK", "f_KK", f_KK, "g_K", g_K, "E_K", E_K);
  return detail::R_KK(f_KK, g_K, E_K);
}

/// Spontaneous emission rates of every ion of an element in s-1.
inline std::vector<Eigen::MatrixXd> R_ZKK(std::vector<Eigen::MatrixXd> const& f_ZKK,
                                          std::vector<Eigen::VectorXd> const& g_ZK,
                                          std::vector<Eigen::VectorXd> const& E_ZK) {
  detail::check_ZKK("spontaneous_emission.R_ZKK", f_ZKK, g_ZK, E_ZK);
  return detail::R_ZKK(f_ZKK, g_ZK, E_ZK);
}

/// The same rates at every spatial point (they do not depend on the point): one
/// copy per entry of x_X, whose values are not read.
inline std::vector<std::vector<Eigen::MatrixXd>> R_XZKK(Eigen::VectorXd const& x_X,
                                                        std::vector<Eigen::MatrixXd> const& f_ZKK,
                                                        std::vector<Eigen::VectorXd> const& g_ZK,
                                                        std::vector<Eigen::VectorXd> const& E_ZK) {
  detail::check_ZKK("spontaneous_emission.R_XZKK", f_ZKK, g_ZK, E_ZK);
  return std::vector<std::vector<Eigen::MatrixXd>>(std::size_t(x_X.size()), detail::R_ZKK(f_ZKK, g_ZK, E_ZK));
}

}  // namespace vemora::transition::spontaneous_emission
