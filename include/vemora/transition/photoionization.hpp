// Photoionization rates of the terms of an ion by a stellar spectrum:
//   R = exp(-tau) * integral sigma(nu) F_nu(nu) / (h nu) dnu   in s-1,
// over the frequencies both the cross-section table and the spectrum cover, by the
// trapezoidal rule on a uniform grid with as many points as the table has columns.
#pragma once

#include "vemora/math/elementary.hpp"
#include "vemora/math/trapezoid.hpp"
#include "vemora/transition/tables.hpp"

#include <Eigen/Dense>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace vemora::transition::photoionization {

inline constexpr double c = 2.99792458e17;               // speed of light in nm s-1
inline constexpr double C_phot = 1.5091901796421518e29;  // 1 / (h 1e4), h = 6.62607015e-34 J s: 1/h and cm2 -> m2
inline constexpr double C_phot_c2 = C_phot / (c * c);     // C_phot / c^2, nm-2 s2

namespace detail {

/// The spectrum as the integrals read it, prepared once per call when the first
/// cross-section table needs it: its wavelength and frequency ranges and its log-log
/// irradiance.
class spectrum {
 public:
  explicit spectrum(bivariate const& F_lambda_vs_lambda) : raw_(F_lambda_vs_lambda), n_(F_lambda_vs_lambda.cols()) {}

  /// The frequency grid of one cross-section table and what the spectrum gives there:
  /// the part of the integral that depends only on the table's abscissae. Tables of one
  /// ion often share their abscissae (terms tabulated on one energy mesh); the next such
  /// table reads the grid again instead of laying it anew.
  struct grid {
    bivariate const* abscissae = nullptr;  // the table the grid was laid for
    std::optional<tables::log_log_exp> sigma;  // its cross sections, in the order they are read
    bool overlap = false;                  // the table and the spectrum share frequencies
    double h = 0.0;                        // step in frequency
    Eigen::VectorXd nu, l;                 // frequencies, and c / nu
    Eigen::VectorXd X_nu;                  // log10 nu
    Eigen::VectorXd a_F, Y_F;              // the irradiance at the frequencies, as a_F 10^Y_F
  };

  /// Integral of sigma F_nu / (h nu) over the shared frequency range, in s-1.
  double I(bivariate const& sigma_vs_nu) const {
    grid g;
    return I(sigma_vs_nu, g);
  }

  /// The same, where g holds the grid of a table read before (or none) and is left
  /// holding this table's.
  double I(bivariate const& sigma_vs_nu, grid& g) const {
    Eigen::Index const N = sigma_vs_nu.cols();
    // A term without a cross-section table, or a spectrum without columns, has no channel.
    if (N == 0 || n_ == 0) return 0.0;
    // A table whose frequencies all lie outside the spectrum's (known from its ends, or
    // where they fall outside, from its extremes) is not read at all.
    prepared const& p = prepare();
    double const a = sigma_vs_nu(0, 0), b = sigma_vs_nu(0, N - 1);
    if (!(std::min(a, b) <= p.nu_max && std::max(a, b) >= p.nu_min) &&
        !(std::max(p.nu_min, sigma_vs_nu.row(0).minCoeff()) <= std::min(p.nu_max, sigma_vs_nu.row(0).maxCoeff())))
      return 0.0;
    bool const same = g.abscissae != nullptr && g.abscissae->cols() == N &&
                      (g.abscissae->row(0).array() == sigma_vs_nu.row(0).array()).all();
    if (same) {
      tables::log_log_exp const previous = std::move(*g.sigma);
      g.sigma.emplace(sigma_vs_nu, previous);
    } else {
      g.sigma.emplace(sigma_vs_nu);
      lay(p, sigma_vs_nu, *g.sigma, g);
    }
    tables::log_log_exp const& sigma = *g.sigma;
    // Ranges that do not overlap share no frequencies.
    if (!g.overlap) return 0.0;
    // In passes, so that the columns of each pass overlap in the processor. The
    // frequencies ascend, so the table is walked once, from interval to interval. Each
    // value comes in two factors, a 10^Y (math::interp1d::table::split), so that one
    // exponential serves the irradiance and the cross section.
    Eigen::VectorXd a_sigma(N), Y = g.Y_F;
    sigma.within_split_grid(g.nu.data(), g.X_nu.data(), N, a_sigma.data(), Y.data());
    math::elementary::exp10(Y.data(), Y.data(), N);
    // sigma F_lambda in cm2 W m-2 nm-1; F_nu / (h nu) = F_lambda (c / nu^2) / (h nu)
    // = F_lambda lambda^3 / (h c^2), lambda = c / nu.
    auto const l = g.l.array();
    Eigen::VectorXd const y = (((g.a_F.array() * a_sigma.array()) * Y.array()) * C_phot_c2) * ((l * l) * l);
    return math::trapezoid::F_dx(y, g.h);
  }

 private:
  // Lays the grid of the table sigma_vs_nu (as many frequencies as it has columns, over
  // the range it shares with the spectrum) and reads the spectrum there.
  struct prepared;
  void lay(prepared const& p, bivariate const& sigma_vs_nu, tables::log_log_exp const& sigma, grid& g) const {
    Eigen::Index const N = sigma_vs_nu.cols();
    double const lo = std::max(p.nu_min, sigma.x_min());
    double const hi = std::min(p.nu_max, sigma.x_max());
    g.abscissae = &sigma_vs_nu;
    g.overlap = lo <= hi;
    if (!g.overlap) return;
    g.nu = Eigen::VectorXd::LinSpaced(N, lo, hi);
    g.h = N > 1 ? (hi - lo) / double(N - 1) : 0.0;
    // Wavelengths converted back from frequencies stay inside the spectrum's range.
    g.l = c / g.nu.array();
    Eigen::VectorXd lambda(N), X_lambda(N);
    for (Eigen::Index k = 0; k < N; ++k) lambda[k] = std::clamp(g.l[k], p.lambda_min, p.lambda_max);
    g.X_nu.resize(N);
    math::elementary::log10_reciprocal(c, g.nu.data(), lambda.data(), g.X_nu.data(), X_lambda.data(), N);
    // The wavelengths descend: the spectrum is walked once, from interval to interval.
    g.a_F.resize(N);
    g.Y_F.setZero(N);
    p.F.within_split_grid(lambda.data(), X_lambda.data(), N, g.a_F.data(), g.Y_F.data());
  }

  struct prepared {
    explicit prepared(bivariate const& F_lambda_vs_lambda) : F(F_lambda_vs_lambda) {
      F.index_buckets();
      lambda_min = F.x_min();
      lambda_max = F.x_max();
      // c / lambda rounded falls as lambda rises: for positive wavelengths its extremes are
      // those of the extreme wavelengths.
      if (F.numbers() && lambda_min > 0.0) {
        nu_min = c / lambda_max;
        nu_max = c / lambda_min;
        return;
      }
      nu_min = nu_max = c / F_lambda_vs_lambda(0, 0);
      for (Eigen::Index k = 1; k < F_lambda_vs_lambda.cols(); ++k) {
        double const nu = c / F_lambda_vs_lambda(0, k);
        nu_min = std::min(nu_min, nu);
        nu_max = std::max(nu_max, nu);
      }
    }
    tables::log_log_exp F;
    double lambda_min, lambda_max, nu_min, nu_max;
  };

  // Built at the first table with columns: an ion without cross sections (the
  // highest, or one without data) costs nothing.
  prepared const& prepare() const {
    if (!prepared_) prepared_.emplace(raw_);
    return *prepared_;
  }

  bivariate const& raw_;
  Eigen::Index n_;
  mutable std::optional<prepared> prepared_;
};

/// The order in which the tables of an ion are integrated: tables on one energy mesh
/// next to each other, so that each mesh's grid is laid once (the terms of a multiplet
/// are often tabulated on one mesh, though not next to each other). Meshes are told
/// apart by their size and the bits of three of their abscissae; two meshes that agree
/// there stay in their own order, and a table reads the grid of the one before only if
/// its abscissae equal that one's.
inline std::vector<std::size_t> mesh_order(std::vector<bivariate> const& sigma_vs_nu_K) {
  struct key {
    std::array<std::uint64_t, 4> bits;
    std::size_t k;
  };
  std::vector<key> keys(sigma_vs_nu_K.size());
  for (std::size_t k = 0; k < keys.size(); ++k) {
    bivariate const& t = sigma_vs_nu_K[k];
    Eigen::Index const N = t.cols();
    keys[k] = {{std::uint64_t(N), 0, 0, 0}, k};
    if (N > 0) {
      std::memcpy(&keys[k].bits[1], &t(0, 0), sizeof(double));
      std::memcpy(&keys[k].bits[2], &t(0, N / 2), sizeof(double));
      std::memcpy(&keys[k].bits[3], &t(0, N - 1), sizeof(double));
    }
  }
  std::stable_sort(keys.begin(), keys.end(), [](key const& a, key const& b) { return a.bits < b.bits; });
  std::vector<std::size_t> o(keys.size());
  for (std::size_t k = 0; k < o.size(); ++k) o[k] = keys[k].k;
  return o;
}

/// Unattenuated rates of the terms of one ion.
inline Eigen::VectorXd I_K(std::vector<bivariate> const& sigma_vs_nu_K, spectrum const& s) {
  Eigen::VectorXd I(Eigen::Index(sigma_vs_nu_K.size()));
  spectrum::grid g;
  for (std::size_t const k : mesh_order(sigma_vs_nu_K)) I[Eigen::Index(k)] = s.I(sigma_vs_nu_K[k], g);
  return I;
}

/// Unattenuated rates of every ion but the highest, which ionizes into nothing
/// and gets an empty Vector.
inline std::vector<Eigen::VectorXd> I_ZK(std::vector<std::vector<bivariate>> const& sigma_vs_nu_ZK, spectrum const& s) {
  std::vector<Eigen::VectorXd> I(sigma_vs_nu_ZK.size());
  for (std::size_t z = 0; z + 1 < sigma_vs_nu_ZK.size(); ++z) I[z] = I_K(sigma_vs_nu_ZK[z], s);
  return I;
}

/// The rates attenuated by exp(-tau): R = exp(-tau) * I.
inline std::vector<Eigen::VectorXd> attenuated(std::vector<Eigen::VectorXd> I_ZK, double tau) {
  double const e = std::exp(-tau);
  for (Eigen::VectorXd& I_K : I_ZK)
    for (double& I : I_K) I = e * I;
  return I_ZK;
}

}  // namespace detail

/// Photoionization rate of one term in s-1.
inline double R_ik(bivariate const& sigma_vs_nu, bivariate const& F_lambda_vs_lambda, double const& tau) {
  return std::exp(-tau) * detail::spectrum(F_lambda_vs_lambda).I(sigma_vs_nu);
}

/// Photoionization rates of the terms of one ion in s-1, one per table.
inline Eigen::VectorXd R_K(std::vector<bivariate> const& sigma_vs_nu_K, bivariate const& F_lambda_vs_lambda,
                           double const& tau) {
  Eigen::VectorXd R = detail::I_K(sigma_vs_nu_K, detail::spectrum(F_lambda_vs_lambda));
  double const e = std::exp(-tau);
  for (double& R_k : R) R_k = e * R_k;
  return R;
}

/// Photoionization rates of every ion of an element in s-1; the highest ion's entry is empty.
inline std::vector<Eigen::VectorXd> R_ZK(std::vector<std::vector<bivariate>> const& sigma_vs_nu_ZK,
                                         bivariate const& F_lambda_vs_lambda, double const& tau) {
  return detail::attenuated(detail::I_ZK(sigma_vs_nu_ZK, detail::spectrum(F_lambda_vs_lambda)), tau);
}

/// Photoionization rates at every spatial point in s-1. Only the attenuation
/// depends on the point, so the integrals run once per call; x_X gives the number
/// of points, its values are not read.
inline std::vector<std::vector<Eigen::VectorXd>> R_XZK(Eigen::VectorXd const& x_X,
                                                       std::vector<std::vector<bivariate>> const& sigma_vs_nu_ZK,
                                                       bivariate const& F_lambda_vs_lambda, Eigen::VectorXd const& tau_X) {
  math::arguments::points("photoionization.R_XZK", "tau_X", tau_X.size(), "x_X", x_X.size());
  std::vector<Eigen::VectorXd> const I = detail::I_ZK(sigma_vs_nu_ZK, detail::spectrum(F_lambda_vs_lambda));
  std::vector<std::vector<Eigen::VectorXd>> R;
  R.reserve(std::size_t(x_X.size()));
  for (Eigen::Index x = 0; x < x_X.size(); ++x) R.push_back(detail::attenuated(I, tau_X[x]));
  return R;
}

}  // namespace vemora::transition::photoionization
