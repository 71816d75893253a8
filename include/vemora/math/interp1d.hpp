// One-dimensional interpolation over a table of nodes: the kernel shared by the
// linear, log10x, log10y and log10xy forms and by the rate integrals.
//
// A form maps abscissae to X and values to Y, draws the straight line between the
// two nodes that bracket the point in (X, Y) and maps the result back. Outside the
// table (X below the first or above the last node) the answer is the form's
// outside value; exactly at the last node it is that node's value.
#pragma once

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace vemora::math::interp1d {

/// Linear in x and y; 0 outside the table.
struct linear {
  static double X(double x) { return x; }
  static double Y(double y) { return y; }
  static double back(double Y) { return Y; }
  static constexpr double outside = 0.0;
};
/// Linear in log10 x, y unchanged; 0 outside the table.
struct log10x {
  static double X(double x) { return std::log10(x); }
  static double Y(double y) { return y; }
  static double back(double Y) { return Y; }
  static constexpr double outside = 0.0;
};
/// x unchanged, linear in log10 y; 1 outside the table (0 in log space).
struct log10y {
  static double X(double x) { return x; }
  static double Y(double y) { return std::log10(y); }
  static double back(double Y) { return std::pow(10.0, Y); }
  static constexpr double outside = 1.0;
};
/// Linear in log10 x and log10 y (log-log); 1 outside the table.
struct log10xy {
  static double X(double x) { return std::log10(x); }
  static double Y(double y) { return std::log10(y); }
  static double back(double Y) { return std::pow(10.0, Y); }
  static constexpr double outside = 1.0;
};

/// Index c of the last node with X_c <= X among n ascending nodes (bisection
/// without branches on the data); -1 when there is none.
/// For strictly ascending nodes this is the interval X_c <= X < X_(c+1); where nodes
/// repeat (a step in a table) it skips the zero-width intervals.
template <class Nodes>
inline Eigen::Index last_node_not_above(Nodes const& X_Y, Eigen::Index n, double X) {
  if (n == 0 || X_Y[0] > X) return -1;
  Eigen::Index c = 0;  // X_c <= X, and the answer lies in [c, c + n - 1]
  while (n > 1) {
    Eigen::Index const half = n / 2;
    c = X_Y[c + half] <= X ? c + half : c;
    n -= half;
  }
  return c;
}

/// Straight line between (X_c, Y_c) and (X_c1, Y_c1) at X:
/// ((X_c1 - X) Y_c + (X - X_c) Y_c1) / (X_c1 - X_c). A term whose weight is exactly
/// zero adds nothing, so a node hit stays finite when the other node's value is
/// -inf (log10 of an exact zero); finite values give the plain products.
inline double line(double X_c, double X_c1, double Y_c, double Y_c1, double X) {
  double const w_c = X_c1 - X, w_c1 = X - X_c;
  double const a = (w_c == 0.0 && !std::isfinite(Y_c)) ? 0.0 : w_c * Y_c;
  double const b = (w_c1 == 0.0 && !std::isfinite(Y_c1)) ? 0.0 : w_c1 * Y_c1;
  return (a + b) / (X_c1 - X_c);
}

/// A table transformed once into the space of a form, for many points.
template <class Kind>
class table {
 public:
  /// Nodes x_Y[0..n-1] and values y_Y[0..n-1]; any indexable sources (Vectors,
  /// rows of bivariate data, raw arrays).
  template <class Xs, class Ys>
  table(Xs const& x_Y, Ys const& y_Y, Eigen::Index n) : X_(std::size_t(n)), Y_(std::size_t(n)), y_last_(0.0) {
    for (Eigen::Index k = 0; k < n; ++k) {
      X_[std::size_t(k)] = Kind::X(x_Y[k]);
      Y_[std::size_t(k)] = Kind::Y(y_Y[k]);
    }
    if (n > 0) y_last_ = y_Y[n - 1];
    for (Eigen::Index k = 0; k + 1 < n && ascending_; ++k) ascending_ = X_[std::size_t(k)] <= X_[std::size_t(k + 1)];
  }

  Eigen::Index size() const { return Eigen::Index(X_.size()); }

  /// Interpolated value at the point x; the outside value outside [x_0, x_(N-1)],
  /// exactly y_(N-1) at the last node. An empty table is all outside; a point that
  /// is not a number gives NaN, and so does a table whose last node is not a number.
  double operator()(double x) const {
    Eigen::Index c = 0;
    return at(x, c, false);
  }

  /// The same value, where the search for the interval starts at the interval c of
  /// a previous point and leaves the interval found in c: points that come in
  /// order, ascending or descending (a frequency or temperature grid, or the
  /// wavelengths of an ascending frequency grid), find it in a step or two. In an
  /// ascending table the interval X_c <= X < X_(c+1) is unique, so the value is
  /// the same as without the start.
  double operator()(double x, Eigen::Index& c) const { return at(x, c, ascending_); }

  /// Values at the points x[0..m) into f[0..m): the same, bit for bit, as
  /// operator()(x[i], c) point after point. While the points stay within one
  /// interval of an ascending table, its nodes are held and each point costs one
  /// test and one line; any other point takes the general path.
  void at_ascending(double const* x, double* f, Eigen::Index m) const {
    Eigen::Index c = 0;
    if (size() < 2 || !ascending_) {
      for (Eigen::Index i = 0; i < m; ++i) f[i] = (*this)(x[i], c);
      return;
    }
    double X = m > 0 ? Kind::X(x[0]) : 0.0;
    for (Eigen::Index i = 0; i < m;) {
      f[i++] = at_X(X, c, true);  // leaves 0 <= c <= N-2
      auto const k = std::size_t(c);
      double const X_c = X_[k], X_c1 = X_[k + 1], Y_c = Y_[k], Y_c1 = Y_[k + 1];
      for (; i < m; ++i) {
        X = Kind::X(x[i]);
        // The interval test of at_X: in an ascending table it passes exactly when at_X
        // draws this same line (X_c <= X < X_(c+1) <= X_(N-1), X not NaN).
        if (!((X_c <= X) & (X < X_c1))) break;
        f[i] = Kind::back(line(X_c, X_c1, Y_c, Y_c1, X));
      }
    }
  }

 private:
  double at(double x, Eigen::Index& c_start, bool use_start) const {
    if (size() == 0) return Kind::outside;
    return at_X(Kind::X(x), c_start, use_start);
  }

  // The same at the transformed point X = Kind::X(x), in a table of n >= 1 nodes.
  double at_X(double X, Eigen::Index& c_start, bool use_start) const {
    Eigen::Index const n = size();
    if (std::isnan(X)) return std::numeric_limits<double>::quiet_NaN();
    if (X < X_[0]) return Kind::outside;
    double const X_last = X_[std::size_t(n - 1)];
    if (X > X_last) return Kind::outside;
    if (X == X_last) return y_last_;
    if (!(X < X_last)) return std::numeric_limits<double>::quiet_NaN();  // X_last is NaN
    // Here X_0 <= X < X_(N-1), so n >= 2 and 0 <= c <= n-2.
    Eigen::Index c = c_start;
    use_start = use_start && c >= 0 && c + 1 < n;
    // (& rather than &&: one well-predicted branch instead of two data-dependent ones)
    if (!use_start) {
      c = last_node_not_above(X_.data(), n, X);
    } else if (X >= X_[std::size_t(c + 1)]) {
      // Upwards from the previous interval: steps of 1, 2, 4, ... until a node lies
      // above X, then bisection between the last two nodes tried.
      Eigen::Index lo = c + 1, hi = lo + 1;
      for (Eigen::Index step = 1; hi < n - 1 && X_[std::size_t(hi)] <= X; step *= 2) {
        lo = hi;
        hi = std::min(lo + 2 * step, n - 1);
      }
      c = lo + last_node_not_above(X_.data() + lo, hi - lo, X);
    } else if (X < X_[std::size_t(c)]) {
      // Downwards in the same way, until a node lies at or below X.
      Eigen::Index hi = c, lo = hi - 1;
      for (Eigen::Index step = 1; lo > 0 && X < X_[std::size_t(lo)]; step *= 2) {
        hi = lo;
        lo = std::max(hi - 2 * step, Eigen::Index(0));
      }
      c = lo + last_node_not_above(X_.data() + lo, hi - lo, X);
    }
    c_start = c;
    auto const k = std::size_t(c);
    return Kind::back(line(X_[k], X_[k + 1], Y_[k], Y_[k + 1], X));
  }

  std::vector<double> X_, Y_;
  double y_last_;
  bool ascending_ = true;  // nodes never descend (repeats allowed)
};

/// A read-only view of a caller's vector: arrays are read where they lie, not copied.
using view = Eigen::Ref<Eigen::VectorXd const>;

/// The values must cover the nodes: a shorter y_Y would be read past its end.
inline void check_table(view const& x_Y, view const& y_Y, char const* where) {
  if (y_Y.size() < x_Y.size())
    throw std::invalid_argument(std::string(where) + ": y_Y has " + std::to_string(y_Y.size()) +
                                " values but x_Y has " + std::to_string(x_Y.size()) + " nodes");
}

/// Scalar form of a kind.
template <class Kind>
inline double f(Eigen::VectorXd const& x_Y, Eigen::VectorXd const& y_Y, double const& x, char const* where) {
  check_table(x_Y, y_Y, where);
  return table<Kind>(x_Y, y_Y, x_Y.size())(x);
}

/// Vector form of a kind: the table is transformed once per call. The arguments are
/// views, so that a large set of points is read in place.
template <class Kind>
inline Eigen::VectorXd f_X(view const& x_Y, view const& y_Y, view const& x_X, char const* where) {
  check_table(x_Y, y_Y, where);
  Eigen::VectorXd f(x_X.size());
  if (x_X.size() == 0) return f;
  table<Kind> const t(x_Y, y_Y, x_Y.size());
  // Points in ascending order (a grid) start each search at the previous interval;
  // points in any other order are searched independently of one another.
  if (std::is_sorted(x_X.data(), x_X.data() + x_X.size())) {
    t.at_ascending(x_X.data(), f.data(), x_X.size());
  } else {
    for (Eigen::Index i = 0; i < x_X.size(); ++i) f[i] = t(x_X[i]);
  }
  return f;
}

}  // namespace vemora::math::interp1d
