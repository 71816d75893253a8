// Photoexcitation rates of the lines of an ion driven by a stellar spectrum,
// from the Einstein A coefficients and the irradiance at the line wavelength:
//   R_lu = F_lambda(lambda) * C_B * A_ul * (g_u / g_l) * lambda^5 * exp(-tau)   in s-1,
// lambda = hc / E_lu in nm, F_lambda in W m-2 nm-1. The optical depth tau >= 0 (0 for
// optically thin gas) only attenuates.
#pragma once

#include "vemora/transition/tables.hpp"

#include <Eigen/Dense>

#include <cmath>
#include <cstddef>
#include <vector>

namespace vemora::transition::photoexcitation_lorentz {

inline constexpr double hc = 1239.84197596064;          // h c in eV nm (CODATA 2018)
inline constexpr double C_B = 6.681326651529935e-22;    // 1e-36 / (8 pi h c^2), h in J s, c in m/s

namespace detail {

/// Spectral irradiance of the spectrum at a wavelength in nm (log-log between its
/// columns). Outside the spectrum's wavelength range nothing is known of the
/// star's light, and the irradiance counts as 0.
class irradiance {
 public:
  explicit irradiance(bivariate const& F_lambda_vs_lambda) : t_(F_lambda_vs_lambda) {}
  double operator()(double lambda) const { return t_.within(lambda); }

 private:
  tables::log_log t_;
};

/// Unattenuated rate l -> u in s-1. No emission (A = 0), a term of weight 0, or an
/// upper term that does not lie above the lower one (no line) gives no rate.
inline double R0(double g_i, double g_j, double E_ij, double A_ji, irradiance const& F) {
  if (A_ji == 0.0 || g_i == 0.0 || g_j == 0.0 || !(E_ij > 0.0)) return 0.0;
  double const lambda = hc / E_ij;
  double const F_lambda = F(lambda);
  // No irradiance at the line gives no rate, even where lambda^5 overflows (a vanishing gap).
  if (F_lambda == 0.0) return 0.0;
  return F_lambda * ((((C_B * A_ji) * g_j) / g_i) * std::pow(lambda, 5));
}

/// Attenuation by e = exp(-tau) of a rate; a rate of 0 stays 0.
inline double attenuated(double R0, double e) { return R0 == 0.0 ? 0.0 : R0 * e; }

/// Unattenuated rates of one ion: R(l, u) for l < u from A_KK(u, l).
inline Eigen::MatrixXd R0_KK(Eigen::VectorXd const& g_K, Eigen::VectorXd const& E_K, Eigen::MatrixXd const& A_KK,
                             irradiance const& F) {
  Eigen::Index const K = g_K.size();
  Eigen::MatrixXd R = Eigen::MatrixXd::Zero(K, K);
  for (Eigen::Index u = 1; u < K; ++u)
    for (Eigen::Index l = 0; l < u; ++l) R(l, u) = R0(g_K[l], g_K[u], E_K[u] - E_K[l], A_KK(u, l), F);
  return R;
}

/// The rate matrix R0 attenuated by e = exp(-tau), entry by entry. For a finite e
/// a zero entry times e is zero already, so the entries are simply scaled.
inline Eigen::MatrixXd attenuated(Eigen::MatrixXd const& R0, double e) {
  if (std::isfinite(e)) return R0 * e;
  Eigen::MatrixXd R(R0.rows(), R0.cols());
  double const* r0 = R0.data();
  double* r = R.data();
  for (Eigen::Index k = 0; k < R0.size(); ++k) r[k] = attenuated(r0[k], e);
  return R;
}

inline std::vector<Eigen::MatrixXd> R0_ZKK(std::vector<Eigen::VectorXd> const& g_ZK,
                                           std::vector<Eigen::VectorXd> const& E_ZK,
                                           std::vector<Eigen::MatrixXd> const& A_ZKK, irradiance const& F) {
  std::vector<Eigen::MatrixXd> R;
  R.reserve(g_ZK.size());
  for (std::size_t z = 0; z < g_ZK.size(); ++z) R.push_back(R0_KK(g_ZK[z], E_ZK[z], A_ZKK[z], F));
  return R;
}

}  // namespace detail

/// Photoexcitation rate i -> j in s-1 (i the lower, j the upper term).
inline double R_ij(double const& g_i, double const& g_j, double const& E_ij, double const& A_ji,
                   bivariate const& F_lambda_vs_lambda, double const& tau) {
  math::arguments::optical_depth("photoexcitation_lorentz.R_ij", "tau", tau);
  return detail::attenuated(detail::R0(g_i, g_j, E_ij, A_ji, detail::irradiance(F_lambda_vs_lambda)), std::exp(-tau));
}

/// Photoexcitation rates of one ion in s-1: strict upper triangle.
inline Eigen::MatrixXd R_KK(Eigen::VectorXd const& g_K, Eigen::VectorXd const& E_K, Eigen::MatrixXd const& A_KK,
                            bivariate const& F_lambda_vs_lambda, double const& tau) {
  tables::require_ion("photoexcitation_lorentz.R_KK", "g_K", g_K, "E_K", E_K, "A_KK", A_KK);
  math::arguments::optical_depth("photoexcitation_lorentz.R_KK", "tau", tau);
  return detail::attenuated(detail::R0_KK(g_K, E_K, A_KK, detail::irradiance(F_lambda_vs_lambda)), std::exp(-tau));
}

/// Photoexcitation rates of every ion of an element in s-1.
inline std::vector<Eigen::MatrixXd> R_ZKK(std::vector<Eigen::VectorXd> const& g_ZK,
                                          std::vector<Eigen::VectorXd> const& E_ZK,
                                          std::vector<Eigen::MatrixXd> const& A_ZKK,
                                          bivariate const& F_lambda_vs_lambda, double const& tau) {
  tables::require_ions("photoexcitation_lorentz.R_ZKK", g_ZK, E_ZK, "A_ZKK", A_ZKK);
  math::arguments::optical_depth("photoexcitation_lorentz.R_ZKK", "tau", tau);
  std::vector<Eigen::MatrixXd> R = detail::R0_ZKK(g_ZK, E_ZK, A_ZKK, detail::irradiance(F_lambda_vs_lambda));
  double const e = std::exp(-tau);
  for (Eigen::MatrixXd& R_KK : R) R_KK = detail::attenuated(R_KK, e);
  return R;
}

/// Photoexcitation rates at every spatial point in s-1. Only the attenuation
/// depends on the point, so the line rates are found once per call; x_X gives the
/// number of points, its values are not read.
inline std::vector<std::vector<Eigen::MatrixXd>> R_XZKK(Eigen::VectorXd const& x_X,
                                                        std::vector<Eigen::VectorXd> const& g_ZK,
                                                        std::vector<Eigen::VectorXd> const& E_ZK,
                                                        std::vector<Eigen::MatrixXd> const& A_ZKK,
                                                        bivariate const& F_lambda_vs_lambda, Eigen::VectorXd const& tau_X) {
  char const* where = "photoexcitation_lorentz.R_XZKK";
  math::arguments::points(where, "tau_X", tau_X.size(), "x_X", x_X.size());
  tables::require_ions(where, g_ZK, E_ZK, "A_ZKK", A_ZKK);
  math::arguments::optical_depths(where, "tau_X", tau_X);
  std::vector<Eigen::MatrixXd> const R0 = detail::R0_ZKK(g_ZK, E_ZK, A_ZKK, detail::irradiance(F_lambda_vs_lambda));
  std::vector<std::vector<Eigen::MatrixXd>> R(std::size_t(x_X.size()));
  for (Eigen::Index x = 0; x < x_X.size(); ++x) {
    double const e = std::exp(-tau_X[x]);
    R[std::size_t(x)].reserve(R0.size());
    for (Eigen::MatrixXd const& R0_KK : R0) R[std::size_t(x)].push_back(detail::attenuated(R0_KK, e));
  }
  return R;
}

}  // namespace vemora::transition::photoexcitation_lorentz
