// Photoionization rates of the terms of an ion by a stellar spectrum:
//   R = exp(-tau) * integral sigma(nu) F_nu(nu) / (h nu) dnu   in s-1,
// over the frequencies both the cross-section table and the spectrum cover, by the
// trapezoidal rule on a uniform grid with as many points as the table has columns.
// The optical depth tau >= 0 (0 for optically thin gas) only attenuates.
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
#include <limits>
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

  /// The same, for tables whose frequencies (known from their ends) lie within
  /// [nu_lo, nu_hi]: the spectrum is prepared there only, and wholly the first time a
  /// table reaches beyond.
  spectrum(bivariate const& F_lambda_vs_lambda, double nu_lo, double nu_hi)
      : raw_(F_lambda_vs_lambda), n_(F_lambda_vs_lambda.cols()), nu_lo_(nu_lo), nu_hi_(nu_hi) {}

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
    spectrum_at(p, X_lambda).within_split_grid(lambda.data(), X_lambda.data(), N, g.a_F.data(), g.Y_F.data());
  }

  struct prepared {
    prepared(bivariate const& F_lambda_vs_lambda, double nu_lo, double nu_hi) {
      bivariate const& F_raw = F_lambda_vs_lambda;
      Eigen::Index const n = F_raw.cols();
      // Wavelengths that ascend as stored (numbers all) are read from a little below the
      // shortest the tables reach, c / nu_hi, to a little above the longest, c / nu_lo;
      // either end of the spectrum stays its end.
      if (n >= 2 && tables::log_log_exp::ascending(F_raw) && nu_lo > 0.0 && nu_lo <= nu_hi && nu_hi <= std::numeric_limits<double>::max()) {
        struct wavelengths {
          double const* x;  // row 0, its entries 2 apart
          double operator[](Eigen::Index k) const { return x[2 * k]; }
        } const w{F_raw.data()};
        // The first column whose wavelength exceeds l, or n.
        auto const first_above = [&](double l) { return math::interp1d::last_node_not_above(w, n, l) + 1; };
        from = std::max(first_above(c / nu_hi) - 3, Eigen::Index(0));
        to = std::min(first_above(c / nu_lo) + 2, n - 1);
        if (from > 0 || to < n - 1) F.emplace(F_raw.middleCols(from, to - from + 1));
      }
      bool const part = F.has_value();
      if (!part) {
        from = 0;
        to = n - 1;
        F.emplace(F_raw);
      }
      // The spectrum's extremes: where a part is read, its wavelengths ascend.
      lambda_min = part ? F_raw(0, 0) : F->x_min();
      lambda_max = part ? F_raw(0, n - 1) : F->x_max();
      // c / lambda rounded falls as lambda rises: for positive wavelengths its extremes are
      // those of the extreme wavelengths.
      if ((part || F->numbers()) && lambda_min > 0.0) {
        nu_min = c / lambda_max;
        nu_max = c / lambda_min;
        return;
      }
      nu_min = nu_max = c / F_raw(0, 0);
      for (Eigen::Index k = 1; k < n; ++k) {
        double const nu = c / F_raw(0, k);
        nu_min = std::min(nu_min, nu);
        nu_max = std::max(nu_max, nu);
      }
    }
    std::optional<tables::log_log_exp> F;  // columns from .. to of the spectrum
    Eigen::Index from = 0, to = 0;
    double lambda_min, lambda_max, nu_min, nu_max;
  };

  // The spectrum as read at the wavelengths whose logarithms are X: the part prepared,
  // where they lie strictly between its end nodes or reach no end but the spectrum's
  // own, so that each finds the interval it finds in the whole; else the whole.
  tables::log_log_exp const& spectrum_at(prepared const& p, Eigen::VectorXd const& X) const {
    if (p.from == 0 && p.to == n_ - 1) return *p.F;
    if (!whole_) {
      double lo = std::numeric_limits<double>::infinity(), hi = -lo;
      bool numbers = true;
      for (double const X_k : X) {
        lo = X_k < lo ? X_k : lo;
        hi = X_k > hi ? X_k : hi;
        numbers &= X_k == X_k;
      }
      if (numbers && (p.from == 0 || p.F->X_front() < lo) && (p.to == n_ - 1 || hi < p.F->X_back())) return *p.F;
      whole_.emplace(raw_);
    }
    return *whole_;
  }

  // Built at the first table with columns: an ion without cross sections (the
  // highest, or one without data) costs nothing.
  prepared const& prepare() const {
    if (!prepared_) prepared_.emplace(raw_, nu_lo_, nu_hi_);
    return *prepared_;
  }

  bivariate const& raw_;
  Eigen::Index n_;
  double nu_lo_ = std::numeric_limits<double>::quiet_NaN(), nu_hi_ = std::numeric_limits<double>::quiet_NaN();
  mutable std::optional<prepared> prepared_;
  mutable std::optional<tables::log_log_exp> whole_;  // the whole spectrum, where a grid reaches beyond the part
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

/// The frequencies a set of tables reaches, from the ends of each (a table whose
/// frequencies turn back may reach beyond; the spectrum then reads itself whole).
struct reach {
  double lo = std::numeric_limits<double>::infinity(), hi = -std::numeric_limits<double>::infinity();
  void add(bivariate const& t) {
    if (t.cols() == 0) return;
    double const a = t(0, 0), b = t(0, t.cols() - 1);
    lo = std::min({lo, a, b});
    hi = std::max({hi, a, b});
  }
  template <class Tables>
  void add(std::vector<Tables> const& tables) {
    for (Tables const& t : tables) add(t);
  }
};

/// The spectrum prepared for the tables sigma (a table, or nested lists of them).
template <class Tables>
inline spectrum spectrum_for(bivariate const& F_lambda_vs_lambda, Tables const& sigma) {
  reach r;
  r.add(sigma);
  return spectrum(F_lambda_vs_lambda, r.lo, r.hi);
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
  math::arguments::optical_depth("photoionization.R_ik", "tau", tau);
  return std::exp(-tau) * detail::spectrum_for(F_lambda_vs_lambda, sigma_vs_nu).I(sigma_vs_nu);
}

/// Photoionization rates of the terms of one ion in s-1, one per table.
inline Eigen::VectorXd R_K(std::vector<bivariate> const& sigma_vs_nu_K, bivariate const& F_lambda_vs_lambda,
                           double const& tau) {
  math::arguments::optical_depth("photoionization.R_K", "tau", tau);
  Eigen::VectorXd R = detail::I_K(sigma_vs_nu_K, detail::spectrum_for(F_lambda_vs_lambda, sigma_vs_nu_K));
  double const e = std::exp(-tau);
  for (double& R_k : R) R_k = e * R_k;
  return R;
}

/// Photoionization rates of every ion of an element in s-1; the highest ion's entry is empty.
inline std::vector<Eigen::VectorXd> R_ZK(std::vector<std::vector<bivariate>> const& sigma_vs_nu_ZK,
                                         bivariate const& F_lambda_vs_lambda, double const& tau) {
  math::arguments::optical_depth("photoionization.R_ZK", "tau", tau);
  return detail::attenuated(detail::I_ZK(sigma_vs_nu_ZK, detail::spectrum_for(F_lambda_vs_lambda, sigma_vs_nu_ZK)), tau);
}

/// Photoionization rates at every spatial point in s-1. Only the attenuation
/// depends on the point, so the integrals run once per call; x_X gives the number
/// of points, its values are not read.
inline std::vector<std::vector<Eigen::VectorXd>> R_XZK(Eigen::VectorXd const& x_X,
                                                       std::vector<std::vector<bivariate>> const& sigma_vs_nu_ZK,
                                                       bivariate const& F_lambda_vs_lambda, Eigen::VectorXd const& tau_X) {
  math::arguments::points("photoionization.R_XZK", "tau_X", tau_X.size(), "x_X", x_X.size());
  math::arguments::optical_depths("photoionization.R_XZK", "tau_X", tau_X);
  std::vector<Eigen::VectorXd> const I =
      detail::I_ZK(sigma_vs_nu_ZK, detail::spectrum_for(F_lambda_vs_lambda, sigma_vs_nu_ZK));
  std::vector<std::vector<Eigen::VectorXd>> R;
  R.reserve(std::size_t(x_X.size()));
  for (Eigen::Index x = 0; x < x_X.size(); ++x) R.push_back(detail::attenuated(I, tau_X[x]));
  return R;
}

}  // namespace vemora::transition::photoionization
