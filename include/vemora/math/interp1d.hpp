// One-dimensional interpolation over a table of nodes: the kernel shared by the
// linear, log10x, log10y and log10xy forms and by the rate integrals.
//
// A form maps abscissae to X and values to Y, draws the straight line between the
// two nodes that bracket the point in (X, Y) and maps the result back. Outside the
// table (X below the first or above the last node) the answer is the form's
// outside value; exactly at the last node it is that node's value.
#pragma once

#include "vemora/math/arguments.hpp"
#include "vemora/math/elementary.hpp"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

namespace vemora::math::interp1d {

/// The forms transform many numbers one by one, unless they say otherwise.
template <class Kind>
struct pointwise {
  static void Xs(double const* x, double* X, Eigen::Index n) {
    for (Eigen::Index i = 0; i < n; ++i) X[i] = Kind::X(x[i]);
  }
  static void Ys(double const* y, double* Y, Eigen::Index n) {
    for (Eigen::Index i = 0; i < n; ++i) Y[i] = Kind::Y(y[i]);
  }
  static void backs(double const* Y, double* y, Eigen::Index n) {
    for (Eigen::Index i = 0; i < n; ++i) y[i] = Kind::back(Y[i]);
  }
};

/// Linear in x and y; 0 outside the table.
struct linear : pointwise<linear> {
  static double X(double x) { return x; }
  static double Y(double y) { return y; }
  static double back(double Y) { return Y; }
  static constexpr double outside = 0.0;
};
/// Linear in log10 x, y unchanged; 0 outside the table.
struct log10x : pointwise<log10x> {
  static double X(double x) { return std::log10(x); }
  static double Y(double y) { return y; }
  static double back(double Y) { return Y; }
  static constexpr double outside = 0.0;
};
/// x unchanged, linear in log10 y; 1 outside the table (0 in log space).
struct log10y : pointwise<log10y> {
  static double X(double x) { return x; }
  static double Y(double y) { return std::log10(y); }
  static double back(double Y) { return std::pow(10.0, Y); }
  static constexpr double outside = 1.0;
};
/// Linear in log10 x and log10 y (log-log); 1 outside the table.
struct log10xy : pointwise<log10xy> {
  static double X(double x) { return std::log10(x); }
  static double Y(double y) { return std::log10(y); }
  static double back(double Y) { return std::pow(10.0, Y); }
  static constexpr double outside = 1.0;
};

inline constexpr double log10_e = 0.4342944819032518277;  // 1 / ln 10

/// 10^Y as exp(Y ln 10) (elementary::exp10): a fraction of the cost of pow, and within a
/// few units in the last place of it while |Y ln 10| stays well below the overflow limit.
inline double exp10(double Y) { return elementary::exp10(Y); }

/// log10 y as ln y / ln 10, for values (not abscissae): a few units in the last place of Y,
/// which the line carries to the result as they are, never amplified by the slope.
inline double log10_value(double y) { return elementary::ln(y) * log10_e; }

/// The log forms of the interpolation functions and of the rate integrals: the same lines,
/// with the logarithms and 10^Y of math::elementary, taken over arrays many at a time and
/// the same, bit for bit, one at a time. log10 y of the values is ln y / ln 10; the
/// abscissae take the decimal logarithm itself, the C library's to the bit, since a steep
/// line between close nodes amplifies any other rounding of them.
struct log10y_exp : pointwise<log10y_exp> {
  static double X(double x) { return x; }
  static double Y(double y) { return log10_value(y); }
  static double back(double Y) { return exp10(Y); }
  static void Ys(double const* y, double* Y, Eigen::Index n) {
    elementary::ln(y, Y, n);
    Eigen::Map<Eigen::ArrayXd>(Y, n) *= log10_e;
  }
  static void backs(double const* Y, double* y, Eigen::Index n) { elementary::exp10(Y, y, n); }
  static constexpr double outside = 1.0;
};
struct log10xy_exp : pointwise<log10xy_exp> {
  static double X(double x) { return elementary::log10(x); }
  static double Y(double y) { return log10_value(y); }
  static double back(double Y) { return exp10(Y); }
  static void Xs(double const* x, double* X, Eigen::Index n) { elementary::log10(x, X, n); }
  static void Ys(double const* y, double* Y, Eigen::Index n) { log10y_exp::Ys(y, Y, n); }
  static void backs(double const* Y, double* y, Eigen::Index n) { elementary::exp10(Y, y, n); }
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
///
/// A node at x = 0 under a form that takes log10 x lies at X = -inf, where no line can be
/// drawn in log10 x: the interval that starts there is drawn linearly in x and y instead
/// (a distribution tabulated from v = 0, whose value there may be 0, integrates as the
/// straight line between its first two nodes). Tables without such a node never take
/// this path.
template <class Kind>
class table {
 public:
  /// Nodes x_Y[0..n-1] and values y_Y[0..n-1]; any indexable sources (Vectors,
  /// rows of bivariate data, raw arrays).
  template <class Xs, class Ys>
  table(Xs const& x_Y, Ys const& y_Y, Eigen::Index n) : X_(std::size_t(n)), Y_(std::size_t(n)), y_last_(0.0) {
    // The raw nodes and values first, then their transforms in place, many at a time.
    copy(x_Y, X_.data(), n);
    copy(y_Y, Y_.data(), n);
    Kind::Xs(X_.data(), X_.data(), n);
    double const* X = X_.data();
    bool ascending = true;
    for (Eigen::Index k = 1; k < n; ++k) ascending &= X[k - 1] <= X[k];
    ascending_ = ascending;
    // Nodes in order hold X = -inf (x = 0) only first.
    bool zero_node = n > 0 && X[0] == -inf;
    if (!ascending)
      for (Eigen::Index k = 1; k < n; ++k) zero_node |= X[k] == -inf;
    zero_node_ = zero_node;
    if (zero_node_) {
      // The raw nodes, read only on the intervals drawn linearly.
      x_.resize(std::size_t(n));
      copy(x_Y, x_.data(), n);
    }
    values(y_Y);
  }

  /// A table on the nodes of another (transformed there already) with the values y_Y[0..n-1],
  /// n the other's size: the same, bit for bit, as transforming the nodes again.
  template <class Ys>
  table(table const& same_nodes, Ys const& y_Y)
      : X_(same_nodes.X_), Y_(same_nodes.X_.size()), x_(same_nodes.x_), y_last_(0.0),
        ascending_(same_nodes.ascending_), zero_node_(same_nodes.zero_node_) {
    copy(y_Y, Y_.data(), size());
    values(y_Y);
  }

  Eigen::Index size() const { return Eigen::Index(X_.size()); }
  /// Whether the nodes never descend in the space of the form (repeats allowed; not where one is NaN).
  bool ascending() const { return ascending_; }
  /// The first and last node in the space of the form (not for an empty table).
  double X_front() const { return X_.front(); }
  double X_back() const { return X_.back(); }

  /// Interpolated value at the point x; the outside value outside [x_0, x_(N-1)],
  /// exactly y_(N-1) at the last node. An empty table is all outside; a point that
  /// is not a number gives NaN, and so does a table whose last node is not a number.
  double operator()(double x) const {
    Eigen::Index c = 0;
    return at(x, c, false);
  }

  /// The same, where the search for the interval starts at the interval c of
  /// a previous point and leaves the interval found in c: points that come in
  /// order, ascending or descending (a frequency or temperature grid, or the
  /// wavelengths of an ascending frequency grid), find it in a step or two. In an
  /// ascending table the interval X_c <= X < X_(c+1) is unique, so the value is
  /// the same as without the start.
  double operator()(double x, Eigen::Index& c) const { return at(x, c, ascending_); }

  /// The same at a point given in the space of the form, X = Kind::X(x); x itself is
  /// needed only on an interval drawn linearly, where it is taken back from X.
  double at_transformed(double X, Eigen::Index& c) const {
    if (size() == 0) return Kind::outside;
    return at_X(X, std::numeric_limits<double>::quiet_NaN(), c, ascending_);
  }

  /// The value at x (as operator()(x, c)) in two factors, for kernels that multiply
  /// values of several tables of a form whose result is 10^Y and raise 10 once: returns
  /// the factor a and adds the exponent to Y_sum, so that the value is a 10^Y. Inside
  /// an interval in log space a = 1; at the last node a = y_(N-1); outside the table a
  /// is the outside value; on an interval drawn linearly a is the linear value.
  /// The transformed point X = Kind::X(x) is given with it.
  double split(double x, double X, Eigen::Index& c_start, double& Y_sum) const {
    if (size() == 0) return Kind::outside;
    Eigen::Index const c = find(X, c_start, ascending_);
    if (c < 0) return off_interval(c);
    auto const k = std::size_t(c);
    if (zero_node_ && X_[k] == -inf) return linear_in_x(k, x, X);
    Y_sum += draw(k, X);
    return 1.0;
  }

  /// split(x[i], X[i], c, Y[i]) into a[i] for the points of a grid (ascending or
  /// descending, so that each interval lies a step or two from the last): the same
  /// values, with a lean walk from interval to interval for the points inside the table.
  void split_grid(double const* x, double const* X, Eigen::Index m, double* a, double* Y) const {
    Eigen::Index const n = size();
    Eigen::Index c = 0;
    if (n < 2 || !ascending_) {
      for (Eigen::Index i = 0; i < m; ++i) a[i] = split(x[i], X[i], c, Y[i]);
      return;
    }
    double const X_0 = X_[0], X_last = X_[std::size_t(n - 1)];
    // The first point inside the table finds its interval by bisection, the rest by the walk.
    for (Eigen::Index i = 0; i < m; ++i)
      if (X[i] >= X_0 && X[i] < X_last) {
        c = last_node_not_above(X_.data(), n, X[i]);
        break;
      }
    for (Eigen::Index i = 0; i < m; ++i) {
      double const X_i = X[i];
      if (!(X_i >= X_0 && X_i < X_last)) {  // outside, at the last node, or not a number
        a[i] = split(x[i], X_i, c, Y[i]);
        continue;
      }
      // X_0 <= X_i < X_(N-1) keeps the walk within 0 <= c <= N-2.
      while (X_i >= X_[std::size_t(c + 1)]) ++c;
      while (X_i < X_[std::size_t(c)]) --c;
      auto const k = std::size_t(c);
      if (zero_node_ && X_[k] == -inf) {
        a[i] = linear_in_x(k, x[i], X_i);
        continue;
      }
      if (!finite_) {
        Y[i] += draw(k, X_i);
        a[i] = 1.0;
        continue;
      }
      // Finite values need none of the guards of line (the same products). The points
      // that follow in the same interval (most, where the grid is finer than the nodes)
      // take the line with its nodes held.
      double const X_k = X_[k], X_k1 = X_[k + 1], Y_k = Y_[k], Y_k1 = Y_[k + 1], width = X_k1 - X_k;
      for (;;) {
        double const X_j = X[i];
        Y[i] += ((X_k1 - X_j) * Y_k + (X_j - X_k) * Y_k1) / width;
        a[i] = 1.0;
        if (!(i + 1 < m && X[i + 1] >= X_k && X[i + 1] < X_k1)) break;
        ++i;
      }
    }
  }

  /// Values at the points x[0..m) into f[0..m): the same, bit for bit, as
  /// operator()(x[i]) point after point. Where the points ascend (a grid), each search
  /// starts at the interval of the previous point, and while they stay within one
  /// interval of an ascending table, its nodes are held and each point costs one test
  /// and one line; any other point takes the general path.
  void at_points(double const* x, double* f, Eigen::Index m) const {
    Eigen::Index c = 0;
    if (size() < 2 || !ascending_) {
      for (Eigen::Index i = 0; i < m; ++i) f[i] = (*this)(x[i], c);
      return;
    }
    // In blocks, each in three passes whose points overlap in the processor: the
    // transformed points, the lines (in the space of Y), and the values.
    constexpr Eigen::Index B = 256;
    double X_b[B];
    bool on_line[B];
    double X_c = 0.0, X_c1 = 0.0, Y_c = 0.0, Y_c1 = 0.0;  // the interval held (none yet: the test fails)
    for (Eigen::Index i0 = 0; i0 < m; i0 += B) {
      Eigen::Index const n = std::min(B, m - i0);
      bool ordered = true;  // the block's points ascend: each search starts at the last interval
      Kind::Xs(x + i0, X_b, n);
      for (Eigen::Index j = 1; j < n; ++j) ordered &= x[i0 + j - 1] <= x[i0 + j];
      for (Eigen::Index j = 0; j < n; ++j) {
        double const X = X_b[j];
        if (!ordered) {
          Eigen::Index c_j = 0;
          f[i0 + j] = at_X(X, x[i0 + j], c_j, false);
          on_line[j] = false;
          continue;
        }
        // The interval test of at_X: in an ascending table it passes exactly when at_X
        // draws this same line (X_c <= X < X_(c+1) <= X_(N-1), X not NaN).
        on_line[j] = (X_c <= X) & (X < X_c1);
        if (on_line[j]) {
          f[i0 + j] = line(X_c, X_c1, Y_c, Y_c1, X);
          continue;
        }
        f[i0 + j] = at_X(X, x[i0 + j], c, true);  // leaves 0 <= c <= N-2
        auto const k = std::size_t(c);
        // An interval drawn linearly is never held: each of its points takes this path.
        bool const hold = X_[k] != -inf;
        X_c = hold ? X_[k] : 0.0;
        X_c1 = hold ? X_[k + 1] : 0.0;
        Y_c = Y_[k];
        Y_c1 = Y_[k + 1];
      }
      if (!raises) continue;  // the lines are the values
      Kind::backs(f + i0, X_b, n);  // the values of the lines, where the points were
      for (Eigen::Index j = 0; j < n; ++j) f[i0 + j] = on_line[j] ? X_b[j] : f[i0 + j];
    }
  }

 private:
  static constexpr double inf = std::numeric_limits<double>::infinity();
  // The form maps the line back by a power of 10 (not for linear y).
  static constexpr bool raises = !std::is_same<Kind, linear>::value && !std::is_same<Kind, log10x>::value;
  // What find returns for a point on no interval.
  static constexpr Eigen::Index below_or_above = -1, at_last = -2, not_a_number = -3;

  // Entries [0, n) of an indexable source into out; a source that copies itself in bulk
  // (a row of a table read in some order) does so.
  template <class Src>
  static auto copy(Src const& s, double* out, Eigen::Index n) -> decltype(s.copy(out, n)) {
    s.copy(out, n);
  }
  template <class Src, class... Rest>
  static void copy(Src const& s, double* out, Eigen::Index n, Rest...) {
    for (Eigen::Index k = 0; k < n; ++k) out[k] = s[k];
  }

  // The values y_Y[0..n-1], held raw in Y_: their transforms in place, many at a time, and
  // what the lines need to know of them.
  template <class Ys>
  void values(Ys const& y_Y) {
    Eigen::Index const n = size();
    Kind::Ys(Y_.data(), Y_.data(), n);
    // Every Y_k 0 = 0 (not NaN) exactly when every Y_k is finite.
    finite_ = (Eigen::Map<Eigen::ArrayXd const>(Y_.data(), n) * 0.0).sum() == 0.0;
    if (n > 0) y_last_ = y_Y[n - 1];
    if (zero_node_) {
      // The raw values, read only on the intervals drawn linearly.
      y_.resize(std::size_t(n));
      copy(y_Y, y_.data(), n);
    }
  }

  double at(double x, Eigen::Index& c_start, bool use_start) const {
    if (size() == 0) return Kind::outside;
    return at_X(Kind::X(x), x, c_start, use_start);
  }

  // The value at the transformed point X = Kind::X(x), in a table of n >= 1 nodes.
  double at_X(double X, double x, Eigen::Index& c_start, bool use_start) const {
    Eigen::Index const c = find(X, c_start, use_start);
    if (c < 0) return off_interval(c);
    auto const k = std::size_t(c);
    if (zero_node_ && X_[k] == -inf) return linear_in_x(k, x, X);
    return Kind::back(draw(k, X));
  }

  // The line over the interval k at X.
  double draw(std::size_t k, double X) const { return line(X_[k], X_[k + 1], Y_[k], Y_[k + 1], X); }

  // The value where find found no interval.
  double off_interval(Eigen::Index c) const {
    if (c == at_last) return y_last_;
    if (c == below_or_above) return Kind::outside;
    return std::numeric_limits<double>::quiet_NaN();
  }

  // Straight line in x and y over the interval k, whose first node lies at x = 0
  // (X = -inf); a point given only by X is taken back as 10^X.
  double linear_in_x(std::size_t k, double x, double X) const {
    if (std::isnan(x)) x = std::pow(10.0, X);
    return ((x_[k + 1] - x) * y_[k] + (x - x_[k]) * y_[k + 1]) / (x_[k + 1] - x_[k]);
  }

  // The interval c of the transformed point X (X_c <= X < X_(c+1)) in a table of
  // n >= 1 nodes, or one of the codes below_or_above, at_last, not_a_number.
  Eigen::Index find(double X, Eigen::Index& c_start, bool use_start) const {
    Eigen::Index const n = size();
    if (std::isnan(X)) return not_a_number;
    if (X < X_[0]) return below_or_above;
    double const X_last = X_[std::size_t(n - 1)];
    if (X > X_last) return below_or_above;
    if (X == X_last) return at_last;
    if (!(X < X_last)) return not_a_number;  // X_last is NaN
    // Here X_0 <= X < X_(N-1), so n >= 2 and 0 <= c <= n-2.
    Eigen::Index c = c_start;
    use_start = use_start && c >= 0 && c + 1 < n;
    if (use_start) {
      // One step either way without branches on the data: a grid about as dense as
      // the nodes finds its interval here (X < X_(N-1) and X >= X_0 keep c in range).
      c += Eigen::Index(X >= X_[std::size_t(c + 1)]);
      c -= Eigen::Index(X < X_[std::size_t(c)]);
    }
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
    return c;
  }

  std::vector<double> X_, Y_;
  std::vector<double> x_, y_;  // raw nodes and values, kept only for a node at X = -inf
  double y_last_;
  bool ascending_ = true;   // nodes never descend (repeats allowed)
  bool zero_node_ = false;  // a node lies at X = -inf
  bool finite_ = true;      // every value is finite in the space of Y
};

/// A read-only view of a caller's vector: arrays are read where they lie, not copied.
using view = Eigen::Ref<Eigen::VectorXd const>;

/// The values of a caller's table must cover its nodes: a shorter y_Y would be read past its end.
inline void check_values(view const& x_Y, view const& y_Y, char const* where) {
  arguments::require(where, "y_Y", std::size_t(y_Y.size()), "values", "x_Y", std::size_t(x_Y.size()), "nodes");
}

/// The order of a caller's table for the line forms, once its table t is built: nodes that
/// ascend are read as they are; nodes that descend are a table read from its far end, where
/// every point lies outside and gets the outside value; nodes that turn back are refused. The
/// table has found whether its nodes ascend, so only a table that does not is read again.
/// The library's own tables are ordered before they are read and never come here.
template <class Kind>
inline void check_order(view const& x_Y, table<Kind> const* t, char const* where) {
  if (t == nullptr || !t->ascending()) arguments::ordered(where, "x_Y", x_Y.data(), x_Y.size());
}

/// Values at the points x_X over an ordered table, the table transformed once (no checks).
template <class Kind>
inline Eigen::VectorXd at_points(table<Kind> const& t, view const& x_X) {
  Eigen::VectorXd f(x_X.size());
  t.at_points(x_X.data(), f.data(), x_X.size());
  return f;
}
template <class Kind>
inline Eigen::VectorXd at_points(view const& x_Y, view const& y_Y, view const& x_X) {
  if (x_X.size() == 0) return Eigen::VectorXd(0);
  return at_points(table<Kind>(x_Y, y_Y, x_Y.size()), x_X);
}

/// Scalar form of a kind.
template <class Kind>
inline double f(Eigen::VectorXd const& x_Y, Eigen::VectorXd const& y_Y, double const& x, char const* where) {
  check_values(x_Y, y_Y, where);
  table<Kind> const t(x_Y, y_Y, x_Y.size());
  check_order(x_Y, &t, where);
  return t(x);
}

/// Vector form of a kind: the table is transformed once per call (not at all without
/// points). The arguments are views, so that a large set of points is read in place.
template <class Kind>
inline Eigen::VectorXd f_X(view const& x_Y, view const& y_Y, view const& x_X, char const* where) {
  check_values(x_Y, y_Y, where);
  if (x_X.size() == 0) {
    check_order<Kind>(x_Y, nullptr, where);
    return Eigen::VectorXd(0);
  }
  table<Kind> const t(x_Y, y_Y, x_Y.size());
  check_order(x_Y, &t, where);
  return at_points(t, x_X);
}

}  // namespace vemora::math::interp1d
