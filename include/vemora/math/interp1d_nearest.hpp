// One-dimensional nearest-neighbour interpolation: the value of the node nearest to
// the point, of two equally near nodes the one with the lower index. No transform
// and no range: every point gets a node's value.
#pragma once

#include "vemora/math/interp1d.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

namespace vemora::math::interp1d_nearest {

namespace detail {

/// Nodes that ascend (repeats allowed) and are all finite: the nearest node can be
/// found by bisection instead of a scan.
inline bool ascending_finite(Eigen::VectorXd const& x_Y) {
  for (Eigen::Index k = 0; k < x_Y.size(); ++k)
    if (!std::isfinite(x_Y[k]) || (k > 0 && !(x_Y[k - 1] <= x_Y[k]))) return false;
  return true;
}

/// Index of the node nearest to x: the first k (upwards from 0) with the smallest
/// distance |x_Y[k] - x|, a later node winning only when strictly nearer.
inline Eigen::Index scan(Eigen::VectorXd const& x_Y, double x) {
  Eigen::Index c = 0;
  double d_c = std::abs(x_Y[0] - x);
  for (Eigen::Index k = 1; k < x_Y.size(); ++k) {
    double const d = std::abs(x_Y[k] - x);
    if (d < d_c) c = k, d_c = d;
  }
  return c;
}

/// The same index for ascending finite nodes and a finite point. Rounded distances
/// fall monotonically towards the point from either side, so the nearest node is
/// the last node not above x or the next one; among nodes below x that round to the
/// same distance (repeated nodes, or a point so far out that the differences round
/// alike) the scan keeps the lowest index, so the search steps down to it.
inline Eigen::Index bisect(Eigen::VectorXd const& x_Y, double x) {
  Eigen::Index const n = x_Y.size();
  Eigen::Index f = interp1d::last_node_not_above(x_Y, n, x);
  if (f < 0) return 0;  // every node lies above x: the first is nearest
  double const d_f = x - x_Y[f];
  if (f + 1 < n && x_Y[f + 1] - x < d_f) return f + 1;
  while (f > 0 && x - x_Y[f - 1] == d_f) --f;
  return f;
}

/// The nearest node of a table with at least one node.
inline Eigen::Index nearest(Eigen::VectorXd const& x_Y, bool ascending, double x) {
  return ascending && std::isfinite(x) ? bisect(x_Y, x) : scan(x_Y, x);
}

/// The values must cover the nodes, and a point needs at least one node to answer. The
/// nodes may lie in any order: the nearest one is found by a scan where they do not ascend.
inline void check(Eigen::VectorXd const& x_Y, Eigen::VectorXd const& y_Y, Eigen::Index points, char const* where) {
  interp1d::check_values(x_Y, y_Y, where);
  if (points > 0 && x_Y.size() == 0)
    throw std::invalid_argument(std::string(where) + ": x_Y has no nodes, so there is no nearest value");
}

}  // namespace detail

/// y of the node of x_Y nearest to the point x.
inline double f(Eigen::VectorXd const& x_Y, Eigen::VectorXd const& y_Y, double const& x) {
  detail::check(x_Y, y_Y, 1, "interp1d_nearest.f");
  return y_Y[detail::nearest(x_Y, detail::ascending_finite(x_Y), x)];
}

/// y of the nearest node at every point of x_X, in the order of x_X.
inline Eigen::VectorXd f_X(Eigen::VectorXd const& x_Y, Eigen::VectorXd const& y_Y, Eigen::VectorXd const& x_X) {
  detail::check(x_Y, y_Y, x_X.size(), "interp1d_nearest.f_X");
  Eigen::VectorXd f(x_X.size());
  if (x_X.size() == 0) return f;
  bool const ascending = detail::ascending_finite(x_Y);
  for (Eigen::Index i = 0; i < x_X.size(); ++i) f[i] = y_Y[detail::nearest(x_Y, ascending, x_X[i])];
  return f;
}

}  // namespace vemora::math::interp1d_nearest
