// Collisional ionization rates of the terms of an ion by electron impact:
//   R = N_e * integral from v_ij of v sigma(v) f(v) dv   in s-1,
// with the cross section sigma(v) in cm2, the velocity distribution f(v) in
// km-1 s and v in km s-1 (C_v turns km s-1 into cm s-1), by the trapezoidal rule on
// a uniform grid with as many points as the longer of the two tables.
#pragma once

#include "vemora/math/elementary.hpp"
#include "vemora/math/trapezoid.hpp"
#include "vemora/transition/tables.hpp"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace vemora::transition::collisional_ionization {

inline constexpr double C_v = 1e5;  // km s-1 to cm s-1

namespace detail {

/// The velocity distribution as the integrals read it, prepared once per call.
class distribution {
 public:
  explicit distribution(bivariate const& f_vs_v)
      : f_(f_vs_v), n_(f_vs_v.cols()), v_max_(n_ > 0 ? f_vs_v.row(0).maxCoeff() : 0.0) {}

  /// Integral of v sigma(v) f(v) from v_ij to the end of both tables, in cm2 km s-1.
  /// A cross section or a distribution counts only over its tabulated range.
  double I(bivariate const& sigma_vs_v, double v_ij) const {
    // A term without a cross-section table, or no distribution, has no channel.
    if (sigma_vs_v.cols() == 0 || n_ == 0) return 0.0;
    Eigen::Index const N = std::max(sigma_vs_v.cols(), n_);
    tables::log_log_exp const sigma(sigma_vs_v);
    double const hi = std::min(sigma.x_max(), v_max_);
    // A threshold above every tabulated velocity leaves nothing to integrate.
    if (!(v_ij <= hi)) return 0.0;
    Eigen::VectorXd const v = Eigen::VectorXd::LinSpaced(N, v_ij, hi);
    // The velocities ascend: both tables are walked once, from interval to interval,
    // at the same logarithms of the velocities, and each value comes in two factors,
    // a 10^Y, so that one exponential serves both.
    Eigen::VectorXd X(N);
    math::elementary::log10(v.data(), X.data(), N);
    Eigen::VectorXd a_sigma(N), a_f(N), Y = Eigen::VectorXd::Zero(N);
    sigma.within_split_grid(v.data(), X.data(), N, a_sigma.data(), Y.data());
    f_.within_split_grid(v.data(), X.data(), N, a_f.data(), Y.data());
    Eigen::VectorXd y(N);
    math::elementary::exp10(Y.data(), Y.data(), N);
    for (Eigen::Index k = 0; k < N; ++k) y[k] = v[k] * ((a_sigma[k] * a_f[k]) * Y[k]);
    return math::trapezoid::rule(y, v, N);
  }

 private:
  tables::log_log_exp f_;
  Eigen::Index n_;
  double v_max_;
};

inline void check_K(char const* where, std::vector<bivariate> const& sigma_K, std::string const& sigma_name,
                    Eigen::VectorXd const& v_K, std::string const& v_name) {
  tables::require(where, v_name, std::size_t(v_K.size()), "velocities", sigma_name, sigma_K.size(), "tables");
}

inline void check_ZK(char const* where, std::vector<std::vector<bivariate>> const& sigma_ZK,
                     std::vector<Eigen::VectorXd> const& v_ZK) {
  // One threshold list per ion but the highest, which may carry one it never uses; no more.
  if (v_ZK.size() > sigma_ZK.size())
    tables::agree(where, "v_ZK", v_ZK.size(), "ions", "sigma_vs_v_ZK", sigma_ZK.size(), "ions");
  if (sigma_ZK.size() < 2) return;
  tables::require(where, "v_ZK", v_ZK.size(), "ions", "sigma_vs_v_ZK", sigma_ZK.size() - 1, "ions but the highest");
  for (std::size_t z = 0; z + 1 < sigma_ZK.size(); ++z)
    check_K(where, sigma_ZK[z], tables::entry("sigma_vs_v_ZK", z), v_ZK[z], tables::entry("v_ZK", z));
}

/// Integrals of the terms of one ion.
inline Eigen::VectorXd I_K(std::vector<bivariate> const& sigma_vs_v_K, distribution const& f, Eigen::VectorXd const& v_K) {
  Eigen::VectorXd I(Eigen::Index(sigma_vs_v_K.size()));
  for (Eigen::Index k = 0; k < I.size(); ++k) I[k] = f.I(sigma_vs_v_K[std::size_t(k)], v_K[k]);
  return I;
}

/// Integrals of every ion but the highest, which ionizes into nothing and gets an empty Vector.
inline std::vector<Eigen::VectorXd> I_ZK(std::vector<std::vector<bivariate>> const& sigma_vs_v_ZK,
                                         distribution const& f, std::vector<Eigen::VectorXd> const& v_ZK) {
  std::vector<Eigen::VectorXd> I(sigma_vs_v_ZK.size());
  for (std::size_t z = 0; z + 1 < sigma_vs_v_ZK.size(); ++z) I[z] = I_K(sigma_vs_v_ZK[z], f, v_ZK[z]);
  return I;
}

/// Rates from the integrals at electron density N_e: R = (C_v N_e) I.
inline std::vector<Eigen::VectorXd> rates(std::vector<Eigen::VectorXd> I_ZK, double N_e) {
  double const a = C_v * N_e;
  for (Eigen::VectorXd& I_K : I_ZK)
    for (double& I : I_K) I = a * I;
  return I_ZK;
}

}  // namespace detail

/// Collisional ionization rate of one term in s-1.
inline double R_ik(bivariate const& sigma_vs_v, bivariate const& f_vs_v, double const& v_ij, double const& N_e) {
  math::arguments::density("collisional_ionization.R_ik", "N_e", N_e);
  return (C_v * N_e) * detail::distribution(f_vs_v).I(sigma_vs_v, v_ij);
}

/// Collisional ionization rates of the terms of one ion in s-1, one per table.
inline Eigen::VectorXd R_K(std::vector<bivariate> const& sigma_vs_v_K, bivariate const& f_vs_v,
                           Eigen::VectorXd const& v_K, double const& N_e) {
  detail::check_K("collisional_ionization.R_K", sigma_vs_v_K, "sigma_vs_v_K", v_K, "v_K");
  math::arguments::density("collisional_ionization.R_K", "N_e", N_e);
  Eigen::VectorXd R = detail::I_K(sigma_vs_v_K, detail::distribution(f_vs_v), v_K);
  double const a = C_v * N_e;
  for (double& R_k : R) R_k = a * R_k;
  return R;
}

/// Collisional ionization rates of every ion of an element in s-1; the highest ion's entry is empty.
inline std::vector<Eigen::VectorXd> R_ZK(std::vector<std::vector<bivariate>> const& sigma_vs_v_ZK,
                                         bivariate const& f_vs_v, std::vector<Eigen::VectorXd> const& v_ZK,
                                         double const& N_e) {
  detail::check_ZK("collisional_ionization.R_ZK", sigma_vs_v_ZK, v_ZK);
  math::arguments::density("collisional_ionization.R_ZK", "N_e", N_e);
  return detail::rates(detail::I_ZK(sigma_vs_v_ZK, detail::distribution(f_vs_v), v_ZK), N_e);
}

/// Collisional ionization rates at every spatial point in s-1. Only the electron
/// density depends on the point, so the integrals run once per call.
inline std::vector<std::vector<Eigen::VectorXd>> R_XZK(std::vector<std::vector<bivariate>> const& sigma_vs_v_ZK,
                                                       bivariate const& f_vs_v,
                                                       std::vector<Eigen::VectorXd> const& v_ZK,
                                                       Eigen::VectorXd const& N_e_X) {
  detail::check_ZK("collisional_ionization.R_XZK", sigma_vs_v_ZK, v_ZK);
  math::arguments::densities("collisional_ionization.R_XZK", "N_e_X", N_e_X);
  std::vector<Eigen::VectorXd> const I = detail::I_ZK(sigma_vs_v_ZK, detail::distribution(f_vs_v), v_ZK);
  std::vector<std::vector<Eigen::VectorXd>> R;
  R.reserve(std::size_t(N_e_X.size()));
  for (Eigen::Index x = 0; x < N_e_X.size(); ++x) R.push_back(detail::rates(I, N_e_X[x]));
  return R;
}

}  // namespace vemora::transition::collisional_ionization
