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
#include <utility>
#include <vector>

namespace vemora::transition {

/// Bivariate data: row 0 the abscissa, row 1 the value, one column per pair.
using bivariate = Eigen::Matrix<double, 2, Eigen::Dynamic>;

namespace tables {

/// The order in which the columns of a table are read: o empty for the columns as stored,
/// o = {-1} for the columns reversed, else column o[k] at place k; and whether every
/// abscissa is a number.
struct reading {
  std::vector<Eigen::Index> o;
  bool numbers;
};

/// Whether the abscissae (row 0) of a table ascend as stored (none descends; repeats allowed).
template <class Table>
inline bool ascending(Table const& t) {
  double const* x = t.data();  // row 0, its entries one column (t.outerStride()) apart
  Eigen::Index const s = t.outerStride();
  bool up = true;
  for (Eigen::Index k = 0; k + 1 < t.cols(); ++k) up &= x[s * k] <= x[s * k + s];
  return up;
}

/// The columns of a table (abscissae in row 0) in the order they are read: an ascending
/// table as stored, a table stored in descending abscissa reversed, and a table whose
/// abscissae turn back (a few tabulated cross sections, where resonance points overlap)
/// sorted by abscissa, ties in stored order. The stored data stay as they are.
template <class Table>
inline reading order(Table const& t) {
  Eigen::Index const n = t.cols();
  // Ascending or descending, the abscissae are numbers (one alone may not be).
  if (ascending(t)) return {{}, n != 1 || !std::isnan(t(0, 0))};
  bool down = true, numbers = true;
  double const* x = t.data();  // row 0, its entries one column apart
  Eigen::Index const s = t.outerStride();
  for (Eigen::Index k = 0; k + 1 < n; ++k) down &= x[s * k] >= x[s * k + s];
  std::vector<Eigen::Index> const reversed{-1};
  for (Eigen::Index k = 0; k < n && numbers; ++k) numbers = !std::isnan(t(0, k));
  if (!numbers) {
    // A table with a NaN abscissa is read as stored, or reversed when its first
    // abscissa exceeds its last.
    if (n > 1 && t(0, 0) > t(0, n - 1)) return {reversed, false};
    return {{}, false};
  }
  if (down) return {reversed, true};
  std::vector<Eigen::Index> o(static_cast<std::size_t>(n));
  for (Eigen::Index k = 0; k < n; ++k) o[std::size_t(k)] = k;
  std::stable_sort(o.begin(), o.end(), [&t](Eigen::Index a, Eigen::Index b) { return t(0, a) < t(0, b); });
  return {o, true};
}

/// Row r of a table in the order o of a reading: as stored when o is empty, reversed when
/// o holds the single entry -1, else column o[k] at k.
template <class Table>
struct in_order {
  Table const& t;
  Eigen::Index r;
  std::vector<Eigen::Index> const& o;
  double operator[](Eigen::Index k) const {
    if (o.empty()) return t(r, k);
    if (o.front() < 0) return t(r, t.cols() - 1 - k);
    return t(r, o[std::size_t(k)]);
  }
  // Entries [0, n) into out, n <= t.cols().
  void copy(double* out, Eigen::Index n) const {
    Eigen::Index const s = t.outerStride();
    double const* row = t.data() + r;  // column-major: the row's entries lie one column apart
    if (o.empty()) {
      for (Eigen::Index k = 0; k < n; ++k) out[k] = row[s * k];
    } else if (o.front() < 0) {
      double const* last = row + s * (t.cols() - 1);
      for (Eigen::Index k = 0; k < n; ++k) out[k] = last[-s * k];
    } else {
      Eigen::Index const* at = o.data();
      for (Eigen::Index k = 0; k < n; ++k) out[k] = row[s * at[k]];
    }
  }
};

/// Log-log interpolation (linear in log10 x and log10 y) over the rows of one
/// bivariate table, transformed once and evaluated at many points. A caller that
/// evaluates many tables at one point may take the point's logarithm once
/// (`at_log10`); the result is the same, bit for bit, as interpolating from the raw
/// point. Kind is the form of the interpolation: `log_log` raises 10 by pow,
/// `log_log_exp` (the rate integrals) by the exponential.
template <class Kind>
class basic_log_log {
 public:
  explicit basic_log_log(bivariate const& t) : basic_log_log(t, order(t)) {}

  /// The table t, whose abscissae are those of same_abscissae (row 0 equal, column by
  /// column): their order and logarithms are read from it, not formed again.
  basic_log_log(bivariate const& t, basic_log_log const& same_abscissae)
      : reading_(same_abscissae.reading_),
        table_(same_abscissae.table_, in_order{t, 1, reading_.o}),
        n_(t.cols()),
        x_front_(same_abscissae.x_front_),
        x_back_(same_abscissae.x_back_),
        x_min_(same_abscissae.x_min_),
        x_max_(same_abscissae.x_max_) {
    ends(t);
  }

 private:
  using in_order = tables::in_order<bivariate>;

  basic_log_log(bivariate const& t, reading r)
      : reading_(std::move(r)), table_(in_order{t, 0, reading_.o}, in_order{t, 1, reading_.o}, t.cols()), n_(t.cols()) {
    if (n_ == 0) return;
    in_order const x{t, 0, reading_.o};
    x_front_ = x[0];
    x_back_ = x[n_ - 1];
    // In ascending order the ends are the extremes; with a NaN abscissa, the row's own
    // minimum and maximum.
    x_min_ = reading_.numbers ? x_front_ : t.row(0).minCoeff();
    x_max_ = reading_.numbers ? x_back_ : t.row(0).maxCoeff();
    ends(t);
  }

  // The values at the ends, and whether every value is zero.
  void ends(bivariate const& t) {
    if (n_ == 0) return;
    in_order const y{t, 1, reading_.o};
    y_front_ = y[0];
    y_back_ = y[n_ - 1];
    for (Eigen::Index k = 0; k < n_ && zero_; ++k) zero_ = t(1, k) == 0.0;
  }

 public:
  Eigen::Index size() const { return n_; }
  /// Smallest and largest abscissa (first and last node in ascending order), and their values.
  double x_front() const { return x_front_; }
  double x_back() const { return x_back_; }
  /// log10 of the first and last node in the order read (not for an empty table).
  double X_front() const { return table_.X_front(); }
  double X_back() const { return table_.X_back(); }
  /// Smallest and largest abscissa as the row's minCoeff and maxCoeff give them, NaN
  /// abscissae included (not for an empty table).
  double x_min() const { return x_min_; }
  double x_max() const { return x_max_; }
  /// Every abscissa is a number (none is NaN).
  bool numbers() const { return reading_.numbers; }
  double y_front() const { return y_front_; }
  double y_back() const { return y_back_; }
  /// Every tabulated value is exactly zero (an empty table is not).
  bool zero() const { return n_ > 0 && zero_; }

  /// Interpolated value from the first to the last node inclusive, 1 outside.
  double operator()(double x) const { return table_(x); }
  /// The same at a point given by its logarithm X = log10 x.
  double at_log10(double X) const {
    Eigen::Index c = -1;
    return table_.at_transformed(X, c);
  }

  /// Interpolated value inside the tabulated range, 0 outside it: a quantity known
  /// only over its table (an irradiance, a cross section, a distribution) adds
  /// nothing where it is not tabulated.
  double within(double x) const {
    if (n_ == 0 || !(x >= x_front_ && x <= x_back_)) return 0.0;
    return (*this)(x);
  }
  /// The same at the points of a grid x[0..m) (ascending or descending: every point
  /// lies between the first and the last), their logarithms X given, in two factors
  /// a 10^Y (see math::interp1d::table::split): the factors into a (0 outside the
  /// tabulated range), the exponents added to Y.
  void within_split_grid(double const* x, double const* X, Eigen::Index m, double* a, double* Y) const {
    table_.split_grid(x, X, m, a, Y);
    if (m == 0) return;
    double const front = n_ > 0 ? x_front_ : 1.0, back = n_ > 0 ? x_back_ : 0.0;  // an empty table: no inside
    auto const inside = [front, back](double v) { return v >= front && v <= back; };
    // A grid whose ends lie inside lies inside.
    if (inside(x[0]) && inside(x[m - 1])) return;
    for (Eigen::Index i = 0; i < m; ++i) a[i] = inside(x[i]) ? a[i] : 0.0;
  }

  /// Whether the abscissae of t ascend as stored (none descends; repeats allowed).
  static bool ascending(bivariate const& t) { return tables::ascending(t); }

 private:
  static reading order(bivariate const& t) { return tables::order(t); }

  reading reading_;
  math::interp1d::table<Kind> table_;
  Eigen::Index n_;
  double x_front_ = 0.0, x_back_ = 0.0, x_min_ = 0.0, x_max_ = 0.0, y_front_ = 0.0, y_back_ = 0.0;
  bool zero_ = true;
};

/// Log-log tables whose values are raised by pow: the photoexcitation and collisional
/// excitation rates read them.
using log_log = basic_log_log<math::interp1d::log10xy>;
/// Log-log tables whose values are raised by the exponential (within a few units in the
/// last place of pow): the photoionization and collisional ionization integrals.
using log_log_exp = basic_log_log<math::interp1d::log10xy_exp>;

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
