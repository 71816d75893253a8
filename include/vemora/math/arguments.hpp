// Checks at the top of the public functions: an argument must cover the count it is
// read to (arguments that describe the same items must have the same length), the
// nodes of a table must lie in one order, and temperatures, densities, time steps,
// widths, damping parameters, masses and optical depths must lie in their physical
// range. Each failure throws std::invalid_argument (ValueError in Python) naming the
// function, the argument and, for a grid, the offending point. The checks read each
// value once (the nodes of a table a second time where one is not a number); a value
// that is not a number passes, as it did.
#pragma once

#include <Eigen/Dense>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>

namespace vemora::math::arguments {

namespace detail {
[[noreturn]] inline void mismatch(char const* where, std::string const& arg, std::size_t have, char const* unit,
                                  std::string const& by, std::size_t need, char const* by_unit) {
  throw std::invalid_argument(std::string(where) + ": " + arg + " has " + std::to_string(have) + " " + unit +
                              " but " + by + " has " + std::to_string(need) + " " + by_unit);
}
inline std::string number(double v) {
  char s[32];
  std::snprintf(s, sizeof s, "%.17g", v);
  return s;
}
/// "<where>: <name> is <v> <unit> but must be <range>"; a quantity in 1 has no unit.
[[noreturn]] inline void refuse(char const* where, std::string const& name, double v, char const* unit,
                                char const* range) {
  throw std::invalid_argument(std::string(where) + ": " + name + " is " + number(v) + (*unit ? " " : "") + unit +
                              " but must be " + range);
}
inline std::string at(char const* name, Eigen::Index x) { return std::string(name) + "[" + std::to_string(x) + "]"; }
}  // namespace detail

/// Throws "<where>: <arg> has <have> <unit> but <by> has <need> <by_unit>" when a
/// caller's argument is shorter than the loop that reads it.
inline void require(char const* where, std::string const& arg, std::size_t have, char const* unit,
                    std::string const& by, std::size_t need, char const* by_unit) {
  if (have < need) detail::mismatch(where, arg, have, unit, by, need, by_unit);
}

/// The same message when two arguments that describe the same items (the ions of an
/// element, the points of a grid) differ in length either way: the longer one would
/// be read only in part.
inline void agree(char const* where, std::string const& arg, std::size_t have, char const* unit,
                  std::string const& by, std::size_t need, char const* by_unit) {
  if (have != need) detail::mismatch(where, arg, have, unit, by, need, by_unit);
}

/// "<where>: <arg> is <rows> x <cols> but <by> has <need> <by_unit>" when a matrix has
/// fewer than need rows or columns: the block of a term system that the loops read.
inline void covers(char const* where, std::string const& arg, Eigen::Index rows, Eigen::Index cols,
                   std::string const& by, Eigen::Index need, char const* by_unit) {
  if (rows < need || cols < need)
    throw std::invalid_argument(std::string(where) + ": " + arg + " is " + std::to_string(rows) + " x " +
                                std::to_string(cols) + " but " + by + " has " + std::to_string(need) + " " + by_unit);
}

/// A table of pairs, abscissa in row 0 and value in row 1, that a rate is read from: it
/// needs both rows and at least one pair.
inline void pairs(char const* where, std::string const& arg, Eigen::Index rows, Eigen::Index cols) {
  if (rows < 2 || cols < 1)
    throw std::invalid_argument(std::string(where) + ": " + arg + " is " + std::to_string(rows) + " x " +
                                std::to_string(cols) + " but needs 2 rows and at least one column");
}

/// Two per-point arguments of one spatial grid.
inline void points(char const* where, std::string const& arg, Eigen::Index have, std::string const& by,
                   Eigen::Index need) {
  agree(where, arg, std::size_t(have), "points", by, std::size_t(need), "points");
}

namespace detail {
/// Refuses the first entry v of a grid argument for which bad(v) holds, naming its point.
template <class Bad>
inline void each(char const* where, char const* name, Eigen::VectorXd const& v_X, char const* unit, char const* range,
                 Bad bad) {
  for (Eigen::Index x = 0; x < v_X.size(); ++x)
    if (bad(v_X[x])) refuse(where, at(name, x), v_X[x], unit, range);
}
inline bool not_positive(double v) { return v <= 0.0; }
inline bool negative(double v) { return v < 0.0; }
}  // namespace detail

/// A temperature in K: the Boltzmann factors exp(-E / kT) need T > 0.
inline void temperature(char const* where, char const* name, double T) {
  if (detail::not_positive(T)) detail::refuse(where, name, T, "K", "positive");
}
inline void temperatures(char const* where, char const* name, Eigen::VectorXd const& T_X) {
  detail::each(where, name, T_X, "K", "positive", detail::not_positive);
}

/// Temperatures in K that may be zero (a cold gas has no thermal line width).
inline void temperatures_from_zero(char const* where, char const* name, Eigen::VectorXd const& T_X) {
  detail::each(where, name, T_X, "K", "non-negative", detail::negative);
}

/// A number density in cm-3: zero (no electrons) is a density, a negative one is not.
inline void density(char const* where, char const* name, double N) {
  if (detail::negative(N)) detail::refuse(where, name, N, "cm-3", "non-negative");
}
inline void densities(char const* where, char const* name, Eigen::VectorXd const& N_X) {
  detail::each(where, name, N_X, "cm-3", "non-negative", detail::negative);
}

/// A time step in s: an implicit step runs forward, Delta_t = 0 leaves the populations as they are.
/// An infinite step has no operator (I - Delta_t Q)^-1 to take; a long finite one reaches the
/// steady state.
inline void time_step(char const* where, double Delta_t) {
  if (detail::negative(Delta_t)) detail::refuse(where, "Delta_t", Delta_t, "s", "non-negative");
  if (std::isinf(Delta_t))
    detail::refuse(where, "Delta_t", Delta_t, "s",
                   "finite: pass a long finite step, such as 1e300 s, for the steady state");
}

/// A width of a distribution or line (a half width, a standard deviation) in the units of
/// its axis. Zero is the sharp limit, where the density vanishes away from the centre; a
/// negative width would give negative densities.
inline void width(char const* where, char const* name, double w) {
  if (detail::negative(w)) detail::refuse(where, name, w, "", "non-negative");
}

/// A width that a density or profile is divided by: it must be positive (at zero the
/// density is infinite at the centre and undefined elsewhere).
inline void dividing_width(char const* where, char const* name, double w) {
  if (detail::not_positive(w)) detail::refuse(where, name, w, "", "positive");
}

/// The damping parameter a of a Voigt function in 1 (Lorentz width over Doppler width):
/// a = 0 leaves the Gaussian core alone, a negative a would subtract the wings.
inline void damping(char const* where, char const* name, double a) {
  if (detail::negative(a)) detail::refuse(where, name, a, "", "non-negative");
}

/// The mass of a particle (in Da, or in the unit the caller pairs with its velocities):
/// thermal motion scales with 1 / sqrt(m), which a massless or negative mass leaves undefined.
inline void mass(char const* where, char const* name, double m, char const* unit) {
  if (detail::not_positive(m)) detail::refuse(where, name, m, unit, "positive");
}

/// An optical depth in 1: 0 is optically thin gas; a negative depth would amplify the
/// light by exp(-tau) > 1.
inline void optical_depth(char const* where, char const* name, double tau) {
  if (detail::negative(tau)) detail::refuse(where, name, tau, "", "non-negative");
}
inline void optical_depths(char const* where, char const* name, Eigen::VectorXd const& tau_X) {
  detail::each(where, name, tau_X, "", "non-negative", detail::negative);
}

/// A number of nodes or samples to form: none is a count, a negative one is not.
inline void count(char const* where, char const* name, int n, char const* unit) {
  if (n < 0) detail::refuse(where, name, double(n), unit, "non-negative");
}

namespace detail {
/// The message of nodes that turn back: the first pair that sets a direction and the
/// first pair against it.
[[noreturn]] inline void turns(char const* where, char const* name, double const* x, Eigen::Index n) {
  Eigen::Index a = -1, b = -1, prev = -1;  // a: first step that moves; b: first step the other way
  int sign = 0;
  for (Eigen::Index k = 0; k < n && b < 0; ++k) {
    if (std::isnan(x[k])) continue;
    if (prev >= 0 && x[k] != x[prev]) {
      int const s = x[k] > x[prev] ? 1 : -1;
      if (sign == 0) sign = s, a = prev;
      else if (s != sign) b = prev;
    }
    prev = k;
  }
  auto const node = [&](Eigen::Index k) { return at(name, k) + " = " + number(x[k]); };
  auto const next = [&](Eigen::Index k) {  // the next node that is a number
    Eigen::Index j = k + 1;
    while (std::isnan(x[j])) ++j;
    return j;
  };
  char const* up = sign > 0 ? " < " : " > ";
  char const* down = sign > 0 ? " > " : " < ";
  throw std::invalid_argument(std::string(where) + ": " + name + " neither ascends nor descends (" + node(a) + up +
                              node(next(a)) + " but " + node(b) + down + node(next(b)) + ")");
}
}  // namespace detail

/// The nodes of a table lie in one order, ascending or descending; repeated nodes (a step)
/// are in either order, and a node that is not a number passes. Nodes that turn back have
/// no single line between neighbours, so an interpolation over them has no meaning.
/// O(n): each pair of neighbours compared once, without branches on the data; a table
/// with a node that is not a number is compared again between the nodes that are.
inline void ordered(char const* where, char const* name, double const* x, Eigen::Index n) {
  unsigned up = 0, down = 0, nan = 0;
  for (Eigen::Index k = 1; k < n; ++k) {
    up |= unsigned(x[k - 1] < x[k]);
    down |= unsigned(x[k - 1] > x[k]);
    nan |= unsigned(x[k] != x[k]);
  }
  if (nan) {
    up = down = 0;
    double prev = std::numeric_limits<double>::quiet_NaN();  // the last node that is a number
    for (Eigen::Index k = 0; k < n; ++k) {
      up |= unsigned(prev < x[k]);
      down |= unsigned(prev > x[k]);
      prev = std::isnan(x[k]) ? prev : x[k];
    }
  }
  if (up && down) detail::turns(where, name, x, n);
}

}  // namespace vemora::math::arguments
