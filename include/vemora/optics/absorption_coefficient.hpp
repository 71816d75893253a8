// Absorption coefficient of a spectral line over its profile.
#pragma once

#include <Eigen/Dense>

namespace vemora::optics::absorption_coefficient {

namespace detail {
/// Line factor in au-1 s-1 of the transition i -> j for absorbers of number density
/// n (cm-3): n (g_j / g_i) A_ji c^2 / (8 pi nu_ij^2), converted from cm-1 to au-1.
/// Multiplied by a profile value in s it gives the absorption coefficient in au-1.
inline double k(double const n, double const g_j, double const g_i, double const nu_ij, double const A_ji) {
  constexpr double c2 = 8.987551787368177e20;           // c^2, cm2 s-2
  constexpr double eight_pi = 25.132741228718345;       // 8 pi
  constexpr double au_per_cm = 6.684587e-14;            // one centimetre in au
  double const k0 = A_ji * g_j / g_i * c2 / (nu_ij * nu_ij * eight_pi) * n;  // cm-1 s-1
  return k0 / au_per_cm;
}
}  // namespace detail

/// Absorption coefficient in au-1 at every point of the profile H_E (in s) for one
/// number density n (cm-3), statistical weights g_j (upper) and g_i (lower), line
/// frequency nu_ij (s-1) and spontaneous emission rate A_ji (s-1).
inline Eigen::VectorXd alpha_nu_E(double const& n, double const& g_j, double const& g_i, double const& nu_ij,
                                  double const& A_ji, Eigen::VectorXd const& H_E) {
  double const k_n = detail::k(n, g_j, g_i, nu_ij, A_ji);
  Eigen::VectorXd alpha_nu(H_E.size());
  for (Eigen::Index e = 0; e < H_E.size(); ++e) alpha_nu[e] = H_E[e] * k_n;
  return alpha_nu;
}

/// The same on a spatial grid: one row per number density of n_X, one column per
/// profile point.
inline Eigen::MatrixXd alpha_nu_XE(Eigen::VectorXd const& n_X, double const& g_j, double const& g_i,
                                   double const& nu_ij, double const& A_ji, Eigen::VectorXd const& H_E) {
  Eigen::MatrixXd alpha_nu(n_X.size(), H_E.size());
  for (Eigen::Index x = 0; x < n_X.size(); ++x) {
    double const k_n = detail::k(n_X[x], g_j, g_i, nu_ij, A_ji);
    for (Eigen::Index e = 0; e < H_E.size(); ++e) alpha_nu(x, e) = H_E[e] * k_n;
  }
  return alpha_nu;
}

}  // namespace vemora::optics::absorption_coefficient
