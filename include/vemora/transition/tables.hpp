// Tabulated data as the rate kernels read it: log-log tables of bivariate data in
// ascending abscissa, and the size checks of the public functions.
#pragma once

#include "vemora/math/arguments.hpp"
#include "vemora/math/interp1d.hpp"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace vemora::transition {

/// Bivariate data: row 0 the abscissa, row 1 the value, one column per pair.
using bivariate = Eigen::Matrix<double, 2, Eigen::Dynamic>;

namespace tables {

/// Log-log interpolation (linear in log10 x and log10 y) over the rows of one
/// bivariate table, transformed once and evaluated at many points. The abscissae
/// are kept as their logarithms, so a caller that evaluates many tables at one
/// point takes the point's logarithm once (`at_log10`); the result is the same,
/// bit for bit, as interpolating in log10 x and log10 y from the raw point.
class log_log {
 public:
  explicit log_log(bivariate const& t) : log_log(t, order(t)) {}

 private:
  log_log(bivariate const& t, std::vector<Eigen::Index> const& o) : table_(build(t, o)), n_(t.cols()) {
    if (n_ == 0) return;
    Eigen::Index const a = o.front(), b = o.back();
    x_front_ = t(0, a);
    x_back_ = t(0, b);
    y_front_ = t(1, a);
    y_back_ = t(1, b);
    for (Eigen::Index k = 0; k < n_ && zero_; ++k) zero_ = t(1, k) == 0.0;
  }

 public:
  Eigen::Index size() const { return n_; }
  /// Smallest and largest abscissa (first and last node in ascending order), and their values.
  double x_front() const { return x_front_; }
  double x_back() const { return x_back_; }
  double y_front() const { return y_front_; }
  double y_back() const { return y_back_; }
  /// Every tabulated value is exactly zero (an empty table is not).
  bool zero() const { return n_ > 0 && zero_; }

  /// Interpolated value from the first to the last node inclusive, 1 outside.
  double operator()(double x) const { return table_(std::log10(x)); }
  /// The same at a point given by its logarithm X = log10 x.
  double at_log10(double X) const { return table_(X); }

  /// Interpolated value inside the tabulated range, 0 outside it: a quantity known
  /// only over its table (an irradiance, a cross section, a distribution) adds
  /// nothing where it is not tabulated.
  double within(double x) const {
    if (n_ == 0 || !(x >= x_front_ && x <= x_back_)) return 0.0;
    return (*this)(x);
  }
  /// The same for points that come in order: the search for the interval starts at
  /// the interval c of the previous point (-1 before the first) and leaves its own
  /// there. The value is the same as without it.
  double within(double x, Eigen::Index& c) const {
    if (n_ == 0 || !(x >= x_front_ && x <= x_back_)) return 0.0;
    return table_(std::log10(x), c);
  }

 private:
  // Linear in the (already logarithmic) abscissa, linear in log10 y, 1 outside.
  using table_type = math::interp1d::table<math::interp1d::log10y>;

  // The columns in the order they are read: an ascending table as stored, a table
  // stored in descending abscissa reversed, and a table whose abscissae turn back
  // (a few tabulated cross sections, where resonance points overlap) sorted by
  // abscissa, ties in stored order. The stored data stay as they are.
  static std::vector<Eigen::Index> order(bivariate const& t) {
    Eigen::Index const n = t.cols();
    std::vector<Eigen::Index> o(static_cast<std::size_t>(n));
    for (Eigen::Index k = 0; k < n; ++k) o[std::size_t(k)] = k;
    bool up = true, down = true, numbers = true;
    for (Eigen::Index k = 0; k + 1 < n; ++k) {
      up = up && t(0, k) <= t(0, k + 1);
      down = down && t(0, k) >= t(0, k + 1);
    }
    for (Eigen::Index k = 0; k < n && numbers; ++k) numbers = !std::isnan(t(0, k));
    if (up || !numbers) {
      // As stored; a table with a NaN abscissa is read as stored, or reversed when its
      // first abscissa exceeds its last.
      if (!up && n > 1 && t(0, 0) > t(0, n - 1)) std::reverse(o.begin(), o.end());
    } else if (down) {
      std::reverse(o.begin(), o.end());
    } else {
      std::stable_sort(o.begin(), o.end(), [&t](Eigen::Index a, Eigen::Index b) { return t(0, a) < t(0, b); });
    }
    return o;
  }

  static table_type build(bivariate const& t, std::vector<Eigen::Index> const& o) {
    std::size_t const n = o.size();
    std::vector<double> X(n), y(n);
    for (std::size_t k = 0; k < n; ++k) {
      X[k] = std::log10(t(0, o[k]));
      y[k] = t(1, o[k]);
    }
    return table_type(X, y, Eigen::Index(n));
  }

  table_type table_;
  Eigen::Index n_;
  double x_front_ = 0.0, x_back_ = 0.0, y_front_ = 0.0, y_back_ = 0.0;
  bool zero_ = true;
};

// Length checks: "<where>: <arg> has <have> <unit> but <by> has <need> <by_unit>", when
// an argument is shorter than the loop that reads it (require) or differs either way (agree).
using math::arguments::agree;
using math::arguments::require;

/// Name of entry i of a list argument, e.g. "g_ZK[2]".
inline std::string entry(char const* name, std::size_t i) { return std::string(name) + "[" + std::to_string(i) + "]"; }
inline std::string entry(std::string const& name, std::size_t i) { return name + "[" + std::to_string(i) + "]"; }

/// One ion's energies E_K and K x K matrix M_KK must cover the K terms of its weights g_K.
inline void require_ion(char const* where, std::string const& g_K, Eigen::VectorXd const& g, std::string const& E_K,
                        Eigen::VectorXd const& E, std::string const& M_KK, Eigen::MatrixXd const& M) {
  std::size_t const K = std::size_t(g.size());
  require(where, E_K, std::size_t(E.size()), "energies", g_K, K, "terms");
  // A single term has no transitions, so its matrix is never read (the built-in
  // one-term ions hold a 0 x 0 f_KK).
  std::size_t const pairs = K < 2 ? 0 : K;
  require(where, M_KK, std::size_t(M.rows()), "rows", g_K, pairs, "terms");
  require(where, M_KK, std::size_t(M.cols()), "columns", g_K, pairs, "terms");
}

/// The same for every ion of an element: E_ZK and the matrices M_ZKK hold one entry per ion of g_ZK.
inline void require_ions(char const* where, std::vector<Eigen::VectorXd> const& g_ZK,
                         std::vector<Eigen::VectorXd> const& E_ZK, std::string const& M_ZKK,
                         std::vector<Eigen::MatrixXd> const& M) {
  agree(where, "E_ZK", E_ZK.size(), "ions", "g_ZK", g_ZK.size(), "ions");
  agree(where, M_ZKK, M.size(), "ions", "g_ZK", g_ZK.size(), "ions");
  for (std::size_t z = 0; z < g_ZK.size(); ++z)
    require_ion(where, entry("g_ZK", z), g_ZK[z], entry("E_ZK", z), E_ZK[z], entry(M_ZKK, z), M[z]);
}

}  // namespace tables
}  // namespace vemora::transition
