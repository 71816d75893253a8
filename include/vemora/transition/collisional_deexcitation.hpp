// Collisional de-excitation rates from the excitation rates of the same pairs by
// detailed balance with the Boltzmann distribution:
//   R_ji = R_ij * (g_i / g_j) * exp(E_ij / (k_B T))   in s-1,
// so collisions alone keep Boltzmann populations unchanged.
#pragma once

#include "vemora/transition/tables.hpp"

#include <Eigen/Dense>

#include <cmath>
#include <cstddef>
#include <vector>

namespace vemora::transition::collisional_deexcitation {

inline constexpr double k_B = 8.617333262e-5;  // Boltzmann constant in eV/K (CODATA 2018)

namespace detail {
/// The rate of one pair: no excitation, or a term of statistical weight 0, gives no
/// de-excitation. Where the Boltzmann factor exp(E_ij / k_B T) alone overflows (a cold
/// gas and a wide gap) while the product stays finite, the product is formed in logarithms.
inline double R_ji(double T, double R_ij, double g_i, double g_j, double E_ij) {
  if (R_ij == 0.0 || g_i == 0.0 || g_j == 0.0) return 0.0;
  double const x = E_ij / (k_B * T);
  double const b = std::exp(x);
  if (std::isinf(b) && std::isfinite(x) && R_ij > 0.0 && std::isfinite(R_ij))
    return (std::exp(x + std::log(R_ij)) * g_i) / g_j;
  return ((b * R_ij) * g_i) / g_j;
}

/// De-excitation rates of one ion at temperature T, from the strict upper triangle
/// of R_KK into the strict lower triangle of the result.
inline Eigen::MatrixXd R_KK(double T, Eigen::MatrixXd const& R_KK, Eigen::VectorXd const& g_K,
                            Eigen::VectorXd const& E_K) {
  Eigen::Index const K = g_K.size();
  Eigen::MatrixXd R = Eigen::MatrixXd::Zero(K, K);
  for (Eigen::Index u = 1; u < K; ++u)
    for (Eigen::Index l = 0; l < u; ++l) R(u, l) = R_ji(T, R_KK(l, u), g_K[l], g_K[u], E_K[u] - E_K[l]);
  return R;
}
}  // namespace detail

/// De-excitation rate j -> i in s-1 from the excitation rate R_ij of the pair.
inline double R_x_z_ji(double const& T, double const& R_ij, double const& g_i, double const& g_j, double const& E_ij) {
  math::arguments::temperature("collisional_deexcitation.R_x_z_ji", "T", T);
  return detail::R_ji(T, R_ij, g_i, g_j, E_ij);
}

/// De-excitation rates of one ion in s-1: R(u, l) for u > l from R_KK(l, u).
inline Eigen::MatrixXd R_KK(double const& T, Eigen::MatrixXd const& R_KK, Eigen::VectorXd const& g_K,
                            Eigen::VectorXd const& E_K) {
  tables::require_ion("collisional_deexcitation.R_KK", "g_K", g_K, "E_K", E_K, "R_KK", R_KK);
  math::arguments::temperature("collisional_deexcitation.R_KK", "T", T);
  return detail::R_KK(T, R_KK, g_K, E_K);
}

/// De-excitation rates of every ion of an element in s-1.
inline std::vector<Eigen::MatrixXd> R_ZKK(double const& T, std::vector<Eigen::MatrixXd> const& R_ZKK,
                                          std::vector<Eigen::VectorXd> const& g_ZK,
                                          std::vector<Eigen::VectorXd> const& E_ZK) {
  tables::require_ions("collisional_deexcitation.R_ZKK", g_ZK, E_ZK, "R_ZKK", R_ZKK);
  math::arguments::temperature("collisional_deexcitation.R_ZKK", "T", T);
  std::vector<Eigen::MatrixXd> R;
  R.reserve(g_ZK.size());
  for (std::size_t z = 0; z < g_ZK.size(); ++z) R.push_back(detail::R_KK(T, R_ZKK[z], g_ZK[z], E_ZK[z]));
  return R;
}

/// De-excitation rates at every point of a spatial grid in s-1.
inline std::vector<std::vector<Eigen::MatrixXd>> R_XZKK(Eigen::VectorXd const& T_X,
                                                        std::vector<std::vector<Eigen::MatrixXd>> const& R_XZKK,
                                                        std::vector<Eigen::VectorXd> const& g_ZK,
                                                        std::vector<Eigen::VectorXd> const& E_ZK) {
  char const* where = "collisional_deexcitation.R_XZKK";
  math::arguments::points(where, "R_XZKK", Eigen::Index(R_XZKK.size()), "T_X", T_X.size());
  for (std::size_t x = 0; x < std::size_t(T_X.size()); ++x)
    tables::require_ions(where, g_ZK, E_ZK, tables::entry("R_XZKK", x), R_XZKK[x]);
  math::arguments::temperatures(where, "T_X", T_X);
  std::vector<std::vector<Eigen::MatrixXd>> R(std::size_t(T_X.size()));
  for (std::size_t x = 0; x < R.size(); ++x) {
    R[x].reserve(g_ZK.size());
    for (std::size_t z = 0; z < g_ZK.size(); ++z)
      R[x].push_back(detail::R_KK(T_X[Eigen::Index(x)], R_XZKK[x][z], g_ZK[z], E_ZK[z]));
  }
  return R;
}

}  // namespace vemora::transition::collisional_deexcitation
